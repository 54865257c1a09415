/*
 * Turns a recipe's numbers into raw samples with one function per sound, and synthesiserFor picks
 * the function for a Kind. The buffer arrives sized and silent: pluck, notes and steps add
 * overlapping sounds to it and so depend on the zeros, while the others overwrite it. render later
 * scales the whole clip to a common loudness, so the factors here set the balance within a clip,
 * not its final level. Filters and phases carry state between samples, and the order of random
 * draws must stay fixed for a seed to give the same clip.
 */
#include "tools/sound/Kinds.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/Arithmetic.h"
#include "tools/sound/Filters.h"

namespace soundsynth {

namespace {

// One bell note: four partials, the upper ones at `bright`, each fading at its own rate.
double dingTone(double f, double t, double T, double bright) {
    // For f = 1320 the partials lie at 1320, 2640, 3960 and 5544 Hz. An f above 2625 would push
    // the last one past half of kRate, where it folds back as a wrong pitch.
    static const double ratio[4] = {1, 2, 3, 4.2};
    static const double amp[4] = {1, 0.5, 0.3, 0.15};
    static const double decay[4] = {4, 6, 8, 10};
    double s = 0;
    // Fading is measured against T, so short and long bells die away alike: at t = T / 4 the
    // lowest partial is down to e^-1 and the top one to e^-2.5.
    for (int k = 0; k < 4; ++k)
        s += sine(f * ratio[k] * t) * amp[k] * (k ? bright : 1) * expo(-decay[k] * t / T);
    return s;
}

void boom(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    LowPass a, b;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        double cutoff = glide(r.f0, r.f1, u);
        double noise = b.process(a.process(random.bipolar(), cutoff), cutoff);
        // The phase is summed step by step, in cycles, because the pitch moves; multiplying the
        // current pitch by t would bend it wrongly.
        phase += glide(90, 35, u) / kRate;
        double thump = sine(phase) * expo(-8 * u) * r.p;
        // This decay also applies to the thump, which therefore falls as e^-13u and is gone well
        // before the noise.
        out[i] = (noise * 2.5 + thump) * expo(-5 * u) * attackRelease(t, T, 0.004, 0.05);
    }
}

void thud(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    LowPass click;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        phase += glide(r.f0, r.f1, u) / kRate;
        double body = sine(phase) * expo(-6 * u);
        // The click fades in fixed time, whatever the clip's length: after 8 ms it is at 37%,
        // after 40 ms below 1%.
        double noise = click.process(random.bipolar(), r.p) * expo(-t / 0.008) * 1.5;
        out[i] = (body + noise) * attackRelease(t, T, 0.002, 0.1);
    }
}

void ding(std::vector<double>& out, const Recipe& r, contenttool::Random&) {
    // The second note waits 0.1 s, or less in a short clip: 0.3 s gives 0.075 s. It can't start
    // later than T / 4, so T - second stays positive for its decay.
    const double T = r.seconds, second = std::min(0.1, T / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = dingTone(r.f0, t, T, r.p);
        if (r.f1 > 0 && t >= second) s += dingTone(r.f1, t - second, T - second, r.p);
        out[i] = s * attackRelease(t, T, 0.002, 0.08);
    }
}

void metal(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    static const double ratio[5] = {1, 2.756, 5.404, 8.933, 13.34};
    static const double amp[5] = {1, 0.6, 0.4, 0.25, 0.15};
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = 0;
        // Higher partials die sooner, at rates 3, 5, 7, 9 and 11 over T. The top ratio keeps f0
        // below about 826 Hz if that partial is to stay under half of kRate.
        for (int k = 0; k < 5; ++k) s += sine(r.f0 * ratio[k] * t) * amp[k] * expo(-(3 + 2 * k) * t / T);
        s += random.bipolar() * r.p * expo(-t / 0.006);
        out[i] = s * attackRelease(t, T, 0.001, 0.1);
    }
}

void chirp(std::vector<double>& out, const Recipe& r, contenttool::Random&) {
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += glide(r.f0, r.f1, t / T) / kRate;
        // The overtones are multiples of the one running phase, so they stay locked to the tone
        // while it glides.
        double s = sine(phase) + r.p * (0.35 * sine(3 * phase) + 0.2 * sine(5 * phase));
        out[i] = s * attackRelease(t, T, 0.005, 0.3);
    }
}

void swish(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    BandPass bp;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        // Half a sine cycle over the clip, squared below: 0 at both ends, 0.5 at a quarter, 1 in
        // the middle. It does the work of attackRelease here.
        double hump = sine(u / 2);
        out[i] = bp.process(random.bipolar(), glide(r.f0, r.f1, u), r.p) * hump * hump;
    }
}

void pluck(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    auto addString = [&](double f, size_t start) {
        // The line holds one period of the string: 330 Hz gives 67 samples. At least two are
        // needed so that a and b differ. f must not be zero, hence the check on r.f1 below.
        size_t n = std::max<size_t>(2, static_cast<size_t>(kRate / f + 0.5));
        std::vector<double> line(n);
        for (double& v : line) v = random.bipolar();
        for (size_t i = start, k = 0; i < out.size(); ++i, ++k) {
            size_t a = k % n, b = (k + 1) % n;
            double v = line[a];
            // Averaging neighbours on each pass wears down the high frequencies first, and r.p
            // sets how much survives, so noise settles into a fading tone.
            line[a] = r.p * 0.5 * (line[a] + line[b]);
            out[i] += v;
        }
    };
    addString(r.f0, 0);
    if (r.f1 > 0) addString(r.f1, static_cast<size_t>(0.12 * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= attackRelease(static_cast<double>(i) / kRate, r.seconds, 0.001, 0.1);
}

void voice(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    static const double formants[5][2] = {{800, 1200}, {500, 900}, {500, 1800}, {350, 800}, {300, 2200}};
    // r.p packs two values: 1.3 means vowel 1, formants 500 and 900 Hz, with breath 0.3.
    const int vowel = std::clamp(static_cast<int>(r.p), 0, 4);
    const double breath = r.p - std::floor(r.p);
    BandPass f1, f2;
    LowPass air, grit;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        double pitch = glide(r.f0, r.f1, u) * (1 + 0.025 * sine(5.5 * t));
        phase += pitch / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        double source = saw * (1 - breath) + air.process(random.bipolar(), 3000) * breath * 3;
        double s =
            f1.process(source, formants[vowel][0], 0.3) + 0.6 * f2.process(source, formants[vowel][1], 0.3);
        // Noise slowed to about 30 Hz shakes the loudness, which roughens the voice. This draw
        // comes after the one for air, and both happen on every sample even when breath is 0.
        s *= 1 + 0.3 * grit.process(random.bipolar(), 30) * 4;
        out[i] = s * attackRelease(t, T, 0.03, 0.35);
    }
}

void crackle(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    LowPass body;
    const double grainDecay = expo(-1.0 / (0.0015 * kRate));
    // The chance per sample that a grain starts: 300 a second gives about 0.0136. Grains come at
    // random moments, so the rate is an average.
    const double chance = r.f0 / kRate;
    const double T = r.seconds;
    double g = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        g *= grainDecay;
        if (random.uniform() < chance) {
            // Two draws, size then sign, in that order (one expression would leave the order open).
            const double size = 0.5 + 0.5 * random.uniform();
            g += random.uniform() < 0.5 ? -size : size;
        }
        double x = g * random.bipolar();
        // Taking away the low-passed part leaves what lies above r.f1; a little of the full signal
        // is mixed back in below.
        double high = x - body.process(x, r.f1);
        double fade = r.p > 0 ? expo(-r.p * t / T) : 1;
        out[i] = (high + 0.3 * x) * fade * attackRelease(t, T, 0.003, 0.1);
    }
}

void buzz(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    LowPass soft;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += r.f0 * (1 + 0.1 * sine(0.7 * t)) / kRate;
        double square = phase - std::floor(phase) < 0.5 ? 1 : -1;
        // The throb swings the square's loudness between 0.2 and 1, r.f1 times a second, and
        // leaves the added noise steady.
        double s = soft.process(square, 3000) * (0.6 + 0.4 * sine(r.f1 * t)) + random.bipolar() * r.p;
        out[i] = s * attackRelease(t, T, 0.01, 0.2);
    }
}

void notes(std::vector<double>& out, const Recipe& r, contenttool::Random&) {
    static const std::vector<std::vector<int>> patterns = {
        {0, 4, 7, 12}, {0, 0, 7, 12}, {12, 7, 4, 0}, {0, -1}};
    const auto& pattern = patterns[static_cast<size_t>(std::clamp(static_cast<int>(r.p), 0, 3))];
    const bool square = r.p >= 3;
    const double T = r.seconds, step = r.f1;
    for (size_t n = 0; n < pattern.size(); ++n) {
        double f = r.f0 * power(2, pattern[n] / 12.0);
        double start = step * static_cast<double>(n);
        // Notes ring half a step into the next one, and the last takes the rest of the clip. With
        // T = 0.8 and step 0.12 the first three last 0.18 s and the fourth, starting at 0.36,
        // lasts 0.44 s.
        double length = n + 1 == pattern.size() ? T - start : step * 1.5;
        double phase = 0;
        for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate - start;
            if (t > length) break;
            phase += f / kRate;
            double s = square ? (phase - std::floor(phase) < 0.5 ? 0.6 : -0.6)
                              : sine(phase) + 0.4 * sine(2 * phase) + 0.2 * sine(3 * phase);
            out[i] += s * expo(-3 * t / length) * attackRelease(t, length, 0.003, 0.15);
        }
    }
}

void steps(std::vector<double>& out, const Recipe& r, contenttool::Random& random) {
    const double T = r.seconds, every = 1 / r.f0;
    // No knock starts in the last 20 ms, where it would be cut to a tick. At 3.3 a second over 0.6
    // s, knocks fall at 0 and 0.303 s.
    for (double start = 0; start < T - 0.02; start += every) {
        LowPass tone;
        double loud = 0.7 + 0.3 * random.uniform(), phase = 0;
        for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate - start;
            // By now the thump is down to e^-4, so stopping here makes no audible click.
            if (t > 0.12) break;
            phase += 90.0 / kRate;
            double s =
                tone.process(random.bipolar(), r.f1) * 2 * expo(-t / 0.025) + sine(phase) * expo(-t / 0.03);
            out[i] += s * loud;
        }
    }
}

}  // namespace

double attackRelease(double t, double total, double attack, double releaseShare) {
    double a = attack > 0 && t < attack ? t / attack : 1;
    double releaseStart = total * (1 - releaseShare);
    // With total 0.8 and share 0.05 the release starts at 0.76, and t = 0.78 gives 0.5. Beyond
    // total the result holds at 0. A zero share skips the division, which would be by zero.
    double r = t > releaseStart && releaseShare > 0 ? std::max(0.0, (total - t) / (total - releaseStart)) : 1;
    return a * r;
}

Synthesiser synthesiserFor(Kind kind) {
    switch (kind) {
        case Kind::Boom:
            return boom;
        case Kind::Thud:
            return thud;
        case Kind::Ding:
            return ding;
        case Kind::Metal:
            return metal;
        case Kind::Chirp:
            return chirp;
        case Kind::Swish:
            return swish;
        case Kind::Pluck:
            return pluck;
        case Kind::Voice:
            return voice;
        case Kind::Crackle:
            return crackle;
        case Kind::Buzz:
            return buzz;
        case Kind::Notes:
            return notes;
        case Kind::Steps:
            return steps;
        case Kind::Music:
            return music;
    }
    // Reached only by a value outside the enumerators; render calls the result without a check, so
    // it must not be null.
    return boom;
}

}  // namespace soundsynth
