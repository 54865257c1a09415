// One synthesiser per kind of sound: each fills `out` (already at the clip's length, silent) from the
// recipe's numbers, drawing noise from `random`.
#pragma once

#include <vector>

#include "tools/Random.h"
#include "tools/sound/SoundSynth.h"

namespace soundsynth {

using Synthesiser = void (*)(std::vector<double>& out, const Recipe& r, contenttool::Random& random);

Synthesiser synthesiserFor(Kind kind);

// The music, from Music.cpp; the other kinds live in Kinds.cpp.
void music(std::vector<double>& out, const Recipe& r, contenttool::Random& random);

// A linear attack over `attack` seconds and a linear release over the last `releaseShare` of `total`.
double attackRelease(double t, double total, double attack, double releaseShare);

}  // namespace soundsynth
