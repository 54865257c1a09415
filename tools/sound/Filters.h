// The two filters the synthesis shapes noise and tones with.
#pragma once

#include <algorithm>

#include "tools/sound/Arithmetic.h"
#include "tools/sound/SoundSynth.h"

namespace soundsynth {

struct LowPass {
    double y = 0;
    double process(double x, double cutoff) {
        double k = 1 - expo(-2 * kPi * cutoff / kRate);
        y += k * (x - y);
        return y;
    }
};

// State-variable filter giving the band-pass output; damping 0.1 (sharp) to 2 (wide).
struct BandPass {
    double low = 0, band = 0;
    double process(double x, double centre, double damping) {
        double f = 2 * sine(std::min(centre, kRate / 6.0) / (2.0 * kRate));
        double high = x - low - damping * band;
        band += f * high;
        low += f * band;
        return band;
    }
};

}  // namespace soundsynth
