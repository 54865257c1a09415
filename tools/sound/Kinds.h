// One synthesiser per kind of sound: each fills `out` (already at the clip's length, silent) from the
// recipe's numbers, drawing noise from `random`.
#pragma once

#include <vector>

#include "tools/Random.h"
#include "tools/sound/SoundSynth.h"

namespace soundsynth {

using Synthesiser = void (*)(std::vector<double>& out, const Recipe& r, contenttool::Random& random);

Synthesiser synthesiserFor(Kind kind);

// The synthesisers, by kind (Music.cpp holds the music).
void boom(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void thud(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void ding(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void metal(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void chirp(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void swish(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void pluck(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void voice(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void crackle(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void buzz(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void notes(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void steps(std::vector<double>& out, const Recipe& r, contenttool::Random& random);
void music(std::vector<double>& out, const Recipe& r, contenttool::Random& random);

// A linear attack over `attack` seconds and a linear release over the last `releaseShare` of `total`.
double attackRelease(double t, double total, double attack, double releaseShare);

}  // namespace soundsynth
