/*
 * Builds a short loop by adding notes into a silent buffer whose length lengthOf has already set
 * to eight beats. The style picks the chords and whether the piece is calm; the helper note() then
 * places bass, arpeggio, hats and kick by start time and feeds each wave its own time from zero.
 */
#include <algorithm>
#include <cmath>

#include "tools/sound/Arithmetic.h"
#include "tools/sound/Filters.h"
#include "tools/sound/Kinds.h"

namespace soundsynth {

// Eight beats: four chords of two beats, bass on the beats, an arpeggio in eighths, hats and a kick.
void music(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    struct Chord {
        int root;
        bool minor;
    };
    static const Chord styles[4][4] = {
        {{0, true}, {5, true}, {7, false}, {0, true}},     // festive minor
        {{0, true}, {8, false}, {3, false}, {10, false}},  // the chase
        {{0, false}, {7, false}, {9, true}, {5, false}},   // bright
        {{0, false}, {5, false}, {7, false}, {0, false}},  // calm, for the menus
    };
    const int style = std::clamp(static_cast<int>(r.p), 0, 3);
    const bool calm = style == 3;
    const double beat = 60.0 / r.f1;
    const size_t n = out.size();
    // Notes wrap around the end, so the loop has no seam.
    auto note = [&](double start, double length, auto&& wave) {
        // The wave is called once per sample in rising order; the filters and the kick's running
        // phase rely on that.
        size_t first = static_cast<size_t>(start * kRate);
        size_t count = static_cast<size_t>(length * kRate);
        for (size_t k = 0; k < count; ++k) out[(first + k) % n] += wave(static_cast<double>(k) / kRate);
    };
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = styles[style][c];
        // Chord roots are semitones above r.f0: 8 on a root of 196 Hz gives about 311 Hz. The bass
        // plays an octave below this, the arpeggio an octave above.
        const double root = r.f0 * power(2, chord.root / 12.0);
        const int third = chord.minor ? 3 : 4;
        const int tones[4] = {0, third, 7, 12};
        const double chordStart = 2 * beat * c;
        for (int b = 0; b < 2; ++b) {
            double f = root / 2;
            note(chordStart + b * beat, beat * 0.95, [&](double t) {
                double ph = f * t, tri = 4 * std::abs(ph - std::floor(ph + 0.5)) - 1;
                return tri * 0.5 * expo(-2.5 * t / beat) * attackRelease(t, beat * 0.95, 0.005, 0.2);
            });
        }
        for (int e = 0; e < 4; ++e) {
            double f = root * 2 * power(2, tones[e] / 12.0);
            LowPass lp;
            note(chordStart + e * beat / 2, beat * 0.5, [&, f](double t) mutable {
                double ph = f * t, pulse = ph - std::floor(ph) < 0.25 ? 1 : -0.33;
                return lp.process(pulse, calm ? 1500 : 2500) * (calm ? 0.2 : 0.28) * expo(-t / 0.12) *
                       attackRelease(t, beat * 0.5, 0.003, 0.2);
            });
        }
    }
    for (int h = 0; h < 16; ++h) {
        bool offbeat = h % 2 == 1;
        // Calm music keeps just the offbeat hats. Skipped hats draw no random numbers.
        if (calm && !offbeat) continue;
        double level = offbeat ? 0.12 : 0.05;
        LowPass lp;
        note(h * beat / 2, 0.05, [&](double t) {
            double x = random.bipolar();
            return (x - lp.process(x, 5000)) * level * expo(-t / 0.015);
        });
    }
    if (!calm) {
        // The kick falls on beats 0, 2, 4 and 6, where the chords change.
        for (int k = 0; k < 8; k += 2) {
            double ph = 0;
            note(k * beat, 0.15, [&](double t) {
                ph += glide(120, 45, t / 0.15) / kRate;
                return sine(ph) * 0.6 * expo(-t / 0.05);
            });
        }
    }
}

}  // namespace soundsynth
