// Placeholder sounds and music, synthesised: every clip the game plays by name has a recipe here
// (a kind of sound and a few numbers), and make_sounds writes them into content/ as WAV files
// (mono, 22050 Hz; 16-bit for tonal sounds, 8-bit for noisy ones and music).
//
// The same recipe and seed always give the same bytes: the synthesis uses only IEEE arithmetic
// (its own sine, exponent and logarithm instead of the C library's, whose last bits may differ between
// builds) and its own random generator, seeded by the seed and the clip's path.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soundsynth {

// Turns a short table of numbers into finished WAV bytes. A recipe is looked up by path, and
// render picks the generator for its kind, which fills a zeroed buffer of doubles sample by
// sample. render then evens out the loudness, and encodeWav packs the result behind a header. The
// generators keep their filter and phase state in locals, so nothing carries over between clips,
// and the noisy ones share one random stream per clip. All times, cutoffs and periods are worked
// out from this sample rate.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// ---- deterministic arithmetic ----

// sin(2π·cycles).
inline double sine(double cycles) {
    // Shifting by half a turn centres the argument on zero, where the series converges fastest;
    // the minus sign on return undoes the shift. For 0.25 cycles u is -0.25 and x is -π/2, s comes
    // to 2/π, and the result is 1.
    double u = cycles - std::floor(cycles) - 0.5;  // [-0.5, 0.5)
    double x = 2 * kPi * u;
    double x2 = x * x;
    // Taylor series to x^17: better than 1e-7 on [-π, π].
    double s = 1;
    // The series is nested from the highest term inwards, so s ends as sin(x)/x and needs no
    // separate powers or factorials.
    for (int k = 17; k >= 3; k -= 2) s = 1 - s * x2 / (k * (k - 1));
    return -x * s;  // sin(2π(u + 0.5)) = -sin(2πu)
}

inline double expo(double x) {
    // Below -60 the true value is under 1e-26, so zero is as good. The upper limit keeps the
    // reduced argument small: at most 60/1024, about 0.059, where six terms are plenty.
    if (x < -60) return 0;
    if (x > 60) x = 60;
    double y = x / 1024;
    double e = 1 + y * (1 + y / 2 * (1 + y / 3 * (1 + y / 4 * (1 + y / 5 * (1 + y / 6)))));
    // Ten squarings raise the result to the power 1024, which undoes the division above. The two
    // numbers belong together: another divisor needs another count of squarings.
    for (int i = 0; i < 10; ++i) e *= e;
    return e;
}

// Natural logarithm of x > 0.
inline double logn(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m·2^e, m in [0.5, 1): exact
    // Uses ln m = 2·atanh(z) with z = (m-1)/(m+1). As m lies in [0.5, 1), z stays between -1/3 and
    // 0, so each term is at most a ninth of the one before and twenty terms suffice.
    double z = (m - 1) / (m + 1), z2 = z * z, term = z, sum = 0;
    for (int k = 1; k < 40; k += 2) {
        sum += term / k;
        term *= z2;
    }
    // Adds the exponent back as e·ln 2. For x = 8, m is 0.5 and e is 4, giving -0.693 + 2.773 =
    // 2.079.
    return 2 * sum + e * 0.69314718055994530942;
}

// a^b for a > 0.
inline double power(double a, double b) {
    return expo(b * logn(a));
}

// Exponential glide from a to b as u goes from 0 to 1.
inline double glide(double a, double b, double u) {
    // Equal steps of u multiply the value by equal ratios, which the ear takes as an even slide.
    // Half way from 4000 to 250 gives 1000, not 2125. Both ends must be above zero, since the
    // logarithm of b / a is taken.
    return a * power(b / a, u);
}

// A splitmix64 stream. Each draw moves the state on, so adding, dropping or reordering a draw in a
// generator changes every later random value of that clip and therefore its bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits, as many as a double holds exactly, divided by 2^53; the result can be 0 but
    // never 1.
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }  // [0, 1)
    double bipolar() { return uniform() * 2 - 1; }

private:
    uint64_t s_;
};

// FNV-1a over the bytes of the path. Reading them as unsigned char keeps the hash the same whether
// plain char is signed or not.
inline uint64_t hashPath(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// ---- filters ----

struct LowPass {
    // The last output, which is the filter's whole memory. Each signal needs an object of its own,
    // fed once per sample in order.
    double y = 0;
    double process(double x, double cutoff) {
        // The share of the gap to the input closed in one sample. At 3000 Hz it is 1 - e^-0.855,
        // about 0.57. It is worked out anew on each call, so the cutoff may glide while the filter
        // runs.
        double k = 1 - expo(-2 * kPi * cutoff / kRate);
        y += k * (x - y);
        return y;
    }
};

// State-variable filter; band() gives the band-pass output, damping 0.1 (sharp) to 2 (wide).
struct BandPass {
    double low = 0, band = 0;
    double process(double x, double centre, double damping) {
        // The tuning factor 2·sin(π·centre/rate). The centre is held to a sixth of the rate, 3675
        // Hz, where the factor reaches 1; a glide that goes higher stays at 3675 Hz from there on.
        double f = 2 * sine(std::min(centre, kRate / 6.0) / (2.0 * kRate));
        double high = x - low - damping * band;
        // The order matters: band is updated from the old low, then low from the new band.
        band += f * high;
        low += f * band;
        return band;
    }
};

// ---- recipes ----

enum class Kind {
    Boom,     // explosion: low-passed noise with a falling cutoff f0 -> f1, a thump of strength p
    Thud,     // hit: a sine falling f0 -> f1 with a noise click low-passed at p Hz
    Ding,     // coin or bell at f0, a second note at f1 (0: none), brightness p 0..1
    Metal,    // struck metal: inharmonic partials on f0, noise click p
    Chirp,    // a tone gliding f0 -> f1; p 0 pure, 1 bright
    Swish,    // whoosh: band-passed noise gliding f0 -> f1, width p
    Pluck,    // plucked string at f0 (a second at f1 unless 0), sustain p (0.99..0.999)
    Voice,    // shout or roar: a buzzing voice gliding f0 -> f1; vowel floor(p) 0-4, breath frac(p)
    Crackle,  // crackle, crunch, sizzle: f0 grains a second, tone f1, fading p (0: steady)
    Buzz,     // creak or electric buzz: square at f0 throbbing f1 times a second, noise p
    Notes,    // a short tune on f0: note every f1 seconds, pattern p
    Steps,    // regular knocks (steps, heartbeat, ratchet): f0 a second, tone f1
    Music,    // a seamless loop of eight beats: root f0, f1 beats a minute, style p
};

// f0, f1 and p have no meaning of their own; the comment on the kind says how each is read. Where
// a kind glides, f0 and f1 must both be above zero. The path also feeds the random seed, so
// renaming a clip changes its noise.
struct Recipe {
    const char* path;  // resource path: content/<path>.wav
    Kind kind;
    double seconds;  // length (music: from the tempo)
    double f0, f1, p;
};

// Kinds not listed here fall to 8 bits, and so will a new one until it is added.
inline int bitsFor(Kind k) {
    switch (k) {
        case Kind::Ding:
        case Kind::Metal:
        case Kind::Chirp:
        case Kind::Pluck:
        case Kind::Notes:
            return 16;
        default:
            return 8;
    }
}

// Every sound the game plays by name or path, the catalogue's names and lists, the music, and a few
// general ones for lists set on other objects (laughs, bleats, faces, boss roars, the burrowing rumble,
// the count-up tick, bones).
inline const std::vector<Recipe>& manifest() {
    using K = Kind;
    // Built on the first call and kept for the rest of the run, so pointers into it stay valid.
    // Two entries may share their numbers, as U4 and Audio/U4 do, and still differ in their noise,
    // because the paths give different seeds.
    static const std::vector<Recipe> m = {
        // explosions and blasts
        {"Exp", K::Boom, 0.8, 4000, 250, 0.8},
        {"Exp2", K::Boom, 0.9, 3000, 150, 1.0},
        {"Exp3", K::Boom, 0.7, 5000, 300, 0.6},
        {"explo1", K::Boom, 0.9, 3500, 200, 0.9},
        {"explo2", K::Boom, 1.0, 2500, 120, 1.0},
        {"ExploKaroca", K::Boom, 0.9, 4500, 200, 0.8},
        {"ExploSmal", K::Boom, 0.4, 6000, 500, 0.4},
        {"ExploIce", K::Boom, 0.8, 9000, 1800, 0.3},
        {"GodzillS", K::Boom, 0.7, 900, 80, 1.2},
        {"Piorun", K::Boom, 1.2, 9000, 300, 0.7},
        {"Armata", K::Boom, 0.6, 2000, 150, 1.2},
        {"Audio/SnowImpact", K::Boom, 0.35, 2500, 400, 0.3},
        {"Audio/Crash1", K::Boom, 0.5, 5000, 600, 0.5},
        // hits and knocks
        {"pop", K::Thud, 0.12, 900, 300, 4000},
        {"hit", K::Thud, 0.2, 300, 90, 3000},
        {"U4", K::Thud, 0.25, 240, 70, 2500},
        {"Audio/U1", K::Thud, 0.2, 200, 60, 2000},
        {"Audio/U2", K::Thud, 0.22, 260, 80, 3000},
        {"Audio/U3", K::Thud, 0.18, 320, 90, 3500},
        {"Audio/U4", K::Thud, 0.25, 240, 70, 2500},
        {"Wood1", K::Thud, 0.15, 600, 250, 5000},
        {"Audio/ArrowHit", K::Thud, 0.15, 700, 300, 6000},
        {"Audio/SpearBody", K::Thud, 0.2, 250, 100, 1200},
        {"Audio/Bone", K::Thud, 0.12, 900, 500, 6000},
        // crackles and crunches
        {"BloodP", K::Crackle, 0.3, 500, 700, 4},
        {"derbis2", K::Crackle, 0.6, 300, 1500, 3},
        {"Brr", K::Crackle, 0.5, 600, 1200, 3},
        {"Churek", K::Crackle, 0.35, 900, 2500, 4},
        {"IceFroz", K::Crackle, 0.5, 1500, 5000, 2},
        {"BurnHurt", K::Crackle, 0.6, 2500, 2000, 1},
        {"Audio/IceChrup1", K::Crackle, 0.25, 1200, 4000, 4},
        {"Audio/IceChrup2", K::Crackle, 0.3, 1000, 3500, 4},
        {"Audio/IceChrup3", K::Crackle, 0.28, 1400, 4500, 4},
        {"Audio/IceChrup4", K::Crackle, 0.35, 900, 3000, 4},
        {"Audio/SnowHit1", K::Crackle, 0.2, 2500, 2500, 5},
        {"Audio/SnowHit2", K::Crackle, 0.22, 2200, 2000, 5},
        {"Audio/SnowHit3", K::Crackle, 0.18, 2800, 3000, 5},
        {"Audio/Crash2", K::Crackle, 0.5, 500, 1000, 3},
        {"Audio/Chrup1", K::Crackle, 0.3, 900, 2000, 4},
        {"Audio/Ground", K::Crackle, 1.0, 300, 400, 0},
        // metal and electricity
        {"Metal", K::Metal, 0.6, 520, 0, 0.5},
        {"Metal_Pac", K::Metal, 0.5, 740, 0, 0.7},
        {"WElektro", K::Buzz, 0.8, 110, 30, 0.3},
        {"WElektro2", K::Buzz, 0.6, 220, 45, 0.4},
        {"DOOR", K::Buzz, 0.5, 70, 18, 0.15},
        {"Zamek/door", K::Buzz, 0.8, 55, 12, 0.2},
        // whooshes
        {"Whoosh", K::Swish, 0.35, 500, 2000, 0.8},
        {"whip1", K::Swish, 0.25, 1500, 6000, 0.5},
        {"WhipFast", K::Swish, 0.18, 2000, 7000, 0.5},
        {"Rocket", K::Swish, 0.6, 400, 2500, 0.6},
        {"Missle", K::Swish, 0.5, 600, 3000, 0.8},
        {"Froze", K::Swish, 0.6, 6000, 2000, 0.4},
        {"Burn_Jump", K::Swish, 0.35, 500, 2500, 0.7},
        {"Cymb1", K::Swish, 1.0, 7000, 5000, 1.2},
        // glides
        {"Wray", K::Chirp, 0.4, 1800, 200, 1},
        {"chlipOut", K::Chirp, 0.15, 600, 1500, 0},
        {"Magnez", K::Chirp, 0.6, 300, 1200, 1},
        {"MagnezOut", K::Chirp, 0.6, 1200, 300, 1},
        {"powerOff", K::Chirp, 0.7, 900, 120, 1},
        {"Jump_1", K::Chirp, 0.15, 300, 700, 0},
        {"Jump_2", K::Chirp, 0.18, 260, 650, 0},
        {"Jump_3", K::Chirp, 0.2, 340, 800, 0},
        {"Audio/Criter1", K::Chirp, 0.2, 2000, 3000, 0},
        {"Audio/Criter2", K::Chirp, 0.2, 2500, 1500, 0},
        {"Audio/Criter3", K::Chirp, 0.25, 1800, 2600, 1},
        // coins, bells and strings
        {"Coin", K::Ding, 0.3, 1320, 1760, 0.6},
        {"CoinBlum", K::Ding, 0.25, 1568, 0, 0.5},
        {"CoinB", K::Ding, 0.25, 1760, 0, 0.5},
        {"CoinColect", K::Ding, 0.35, 1175, 1568, 0.7},
        {"Cash", K::Ding, 0.6, 1320, 1976, 0.9},
        {"Zarowka", K::Ding, 0.5, 2093, 0, 0.8},
        {"Struna", K::Pluck, 0.9, 330, 0, 0.996},
        {"struna2", K::Pluck, 0.6, 660, 0, 0.994},
        {"Rekord", K::Notes, 0.8, 523, 0.12, 1},
        {"Bonus_", K::Notes, 0.6, 659, 0.1, 0},
        {"Error", K::Notes, 0.45, 180, 0.18, 3},
        // knocks in a row
        {"heartbeat", K::Steps, 0.6, 3.3, 200, 0},
        {"walk___", K::Steps, 1.0, 6, 1200, 0},
        {"Zamek/Walk_Tower2", K::Steps, 2.0, 3, 700, 0},
        {"Nakrec", K::Steps, 0.6, 16, 4000, 0},
        {"Audio/CountUp", K::Steps, 1.0, 12, 5000, 0},
        // voices: roars, shouts, cries
        {"M_arh1", K::Voice, 0.9, 180, 90, 0.5},
        {"HurtArgh", K::Voice, 0.45, 260, 170, 1.3},
        {"MonstArgh", K::Voice, 0.6, 150, 100, 0.5},
        {"MonstArgh2", K::Voice, 0.5, 170, 120, 0.4},
        {"MonstDeth", K::Voice, 1.0, 140, 60, 3.5},
        {"Cry/Supr", K::Voice, 0.5, 500, 800, 4.1},
        {"K1", K::Voice, 0.3, 220, 200, 2.1},
        {"A_Wlucz", K::Voice, 0.35, 200, 240, 0.2},
        {"A_Atak1", K::Voice, 0.5, 210, 260, 0.1},
        {"A_Atak2", K::Voice, 0.5, 190, 230, 2.1},
        {"A_Charge1", K::Voice, 0.8, 180, 260, 0.1},
        {"A_Charge2", K::Voice, 0.8, 200, 280, 1.1},
        {"A_Charge3", K::Voice, 0.8, 170, 250, 2.2},
        {"Ryk1", K::Voice, 1.0, 130, 80, 0.6},
        {"Audio/Ryk1", K::Voice, 1.0, 130, 80, 0.6},
        {"Audio/Ryk2", K::Voice, 0.9, 120, 75, 1.6},
        {"Audio/Ryk3", K::Voice, 1.1, 140, 70, 0.7},
        {"Audio/ZombSm", K::Voice, 0.6, 120, 80, 1.5},
        {"Audio/Killed", K::Voice, 0.4, 300, 150, 1.2},
        {"Audio/Hop1", K::Voice, 0.3, 350, 450, 4.1},
        {"Audio/Hop2", K::Voice, 0.3, 330, 430, 2.1},
        {"Audio/Princess1", K::Voice, 0.45, 520, 620, 0.1},
        {"Audio/Princess2", K::Voice, 0.45, 600, 520, 2.1},
        {"Audio/Princess3", K::Voice, 0.45, 480, 640, 4.1},
        {"Audio/KsPlacz1", K::Voice, 0.8, 600, 450, 1.1},
        {"Audio/KsPlacz2", K::Voice, 0.8, 560, 420, 3.1},
        {"Audio/KsPlacz3", K::Voice, 0.9, 640, 470, 1.2},
        {"Audio/ShieldAtak1", K::Voice, 0.4, 200, 250, 0.1},
        {"Audio/ShieldAtak2", K::Voice, 0.4, 220, 270, 2.1},
        {"Audio/AAA1", K::Voice, 0.6, 300, 250, 0.1},
        {"Audio/AAA2", K::Voice, 0.6, 280, 230, 0.2},
        {"Audio/AAA3", K::Voice, 0.7, 320, 240, 0.1},
        {"Audio/Hua1", K::Voice, 0.35, 230, 280, 1.1},
        {"Audio/Deth1", K::Voice, 0.6, 250, 120, 0.2},
        {"Audio/Deth2", K::Voice, 0.55, 270, 130, 1.2},
        {"Audio/Deth3", K::Voice, 0.7, 230, 110, 3.2},
        {"Audio/Deth4", K::Voice, 0.5, 290, 140, 0.3},
        {"Audio/Laugh1", K::Voice, 0.7, 240, 200, 0.1},
        {"Audio/Laugh2", K::Voice, 0.7, 260, 210, 2.1},
        {"Audio/Baa1", K::Voice, 0.5, 380, 340, 2.15},
        {"Audio/Baa2", K::Voice, 0.55, 420, 360, 2.15},
        {"Audio/Baa3", K::Voice, 0.45, 350, 320, 2.15},
        {"Audio/Cry1", K::Voice, 0.7, 620, 460, 1.1},
        {"Audio/Cry2", K::Voice, 0.7, 580, 440, 3.1},
        {"Audio/Happy1", K::Voice, 0.4, 520, 700, 0.1},
        {"Audio/Happy2", K::Voice, 0.4, 560, 760, 4.1},
        {"Audio/Angry1", K::Voice, 0.45, 420, 340, 2.3},
        {"Audio/Angry2", K::Voice, 0.45, 400, 320, 0.3},
        {"Audio/BossRyk1", K::Voice, 1.2, 100, 60, 0.7},
        {"Audio/BossRyk2", K::Voice, 1.1, 110, 65, 1.7},
        // music
        {"M/GodRestYe", K::Music, 0, 220, 132, 0},
        {"M/FleeingEnemy", K::Music, 0, 196, 150, 1},
        {"M/m3", K::Music, 0, 262, 140, 2},
        {"M/Return_of_the_King-60_sec", K::Music, 0, 196, 100, 3},
    };
    return m;
}

// Compares the whole path, case included, one entry after another. Returns null when there is no
// such recipe; otherwise the pointer belongs to the table and must not be freed.
inline const Recipe* findRecipe(std::string_view path) {
    for (const Recipe& r : manifest())
        if (path == r.path) return &r;
    return nullptr;
}

// ---- synthesis ----

namespace detail {

// A straight rise over `attack` seconds, then full level, then a straight fall over the last
// `releaseShare` of the clip. With a total of 0.8 s and a share of 0.05 the fall runs from 0.76 s
// to 0.8 s. The ramps keep a clip from starting or ending with a click.
inline double attackRelease(double t, double total, double attack, double releaseShare) {
    double a = attack > 0 && t < attack ? t / attack : 1;
    double releaseStart = total * (1 - releaseShare);
    // The test on releaseShare also prevents a division by zero, as a share of 0 makes
    // releaseStart equal to total. The max keeps times past the end at silence instead of a
    // negative level.
    double r = t > releaseStart && releaseShare > 0 ? std::max(0.0, (total - t) / (total - releaseStart)) : 1;
    return a * r;
}

inline void boom(std::vector<double>& out, const Recipe& r, Rng& rng) {
    // Two filters in a row, both at the moving cutoff, so the highs drop away twice as steeply as
    // with one.
    LowPass a, b;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        double cutoff = glide(r.f0, r.f1, u);
        double noise = b.process(a.process(rng.bipolar(), cutoff), cutoff);
        // The phase is summed step by step because the pitch moves; multiplying the current
        // frequency by t would give the wrong pitch during a glide.
        phase += glide(90, 35, u) / kRate;
        double thump = sine(phase) * expo(-8 * u) * r.p;
        // The outer decay covers noise and thump alike, so the thump falls as e^(-13u) in all and
        // is gone well before the noise.
        out[i] = (noise * 2.5 + thump) * expo(-5 * u) * attackRelease(t, T, 0.004, 0.05);
    }
}

inline void thud(std::vector<double>& out, const Recipe& r, Rng& rng) {
    LowPass click;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        phase += glide(r.f0, r.f1, u) / kRate;
        double body = sine(phase) * expo(-6 * u);
        // The click fades by time in seconds, with a constant of 8 ms, while the body fades by the
        // share of the clip played. A longer thud thus has a longer body but the same click.
        double noise = click.process(rng.bipolar(), r.p) * expo(-t / 0.008) * 1.5;
        out[i] = (body + noise) * attackRelease(t, T, 0.002, 0.1);
    }
}

// One bell note of four partials. `bright` scales the three overtones but not the fundamental, and
// the decays stretch with T. The top partial is 4.2 times f, so f has to stay below 2625 Hz to
// keep it under half the sample rate.
inline double dingTone(double f, double t, double T, double bright) {
    static const double ratio[4] = {1, 2, 3, 4.2};
    static const double amp[4] = {1, 0.5, 0.3, 0.15};
    static const double decay[4] = {4, 6, 8, 10};
    double s = 0;
    for (int k = 0; k < 4; ++k)
        s += sine(f * ratio[k] * t) * amp[k] * (k ? bright : 1) * expo(-decay[k] * t / T);
    return s;
}

inline void ding(std::vector<double>& out, const Recipe& r) {
    // The second note comes after 0.1 s, or after a quarter of a short clip: 0.075 s for a 0.3 s
    // coin. It sounds over the first, and its own length is cut by the delay so that both die away
    // together.
    const double T = r.seconds, second = std::min(0.1, T / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = dingTone(r.f0, t, T, r.p);
        if (r.f1 > 0 && t >= second) s += dingTone(r.f1, t - second, T - second, r.p);
        out[i] = s * attackRelease(t, T, 0.002, 0.08);
    }
}

inline void metal(std::vector<double>& out, const Recipe& r, Rng& rng) {
    static const double ratio[5] = {1, 2.756, 5.404, 8.933, 13.34};
    static const double amp[5] = {1, 0.6, 0.4, 0.25, 0.15};
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = 0;
        // Higher partials fade faster, with rates 3, 5, 7, 9 and 11 over the clip. The top ratio
        // of 13.34 keeps below half the sample rate only for f0 up to about 826 Hz.
        for (int k = 0; k < 5; ++k) s += sine(r.f0 * ratio[k] * t) * amp[k] * expo(-(3 + 2 * k) * t / T);
        s += rng.bipolar() * r.p * expo(-t / 0.006);
        out[i] = s * attackRelease(t, T, 0.001, 0.1);
    }
}

// Takes no random numbers, as with ding and notes, so these clips are the same under every seed.
inline void chirp(std::vector<double>& out, const Recipe& r) {
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += glide(r.f0, r.f1, t / T) / kRate;
        // p mixes in the third and fifth harmonics, taken from the same phase so that they glide
        // with the fundamental.
        double s = sine(phase) + r.p * (0.35 * sine(3 * phase) + 0.2 * sine(5 * phase));
        out[i] = s * attackRelease(t, T, 0.005, 0.3);
    }
}

inline void swish(std::vector<double>& out, const Recipe& r, Rng& rng) {
    BandPass bp;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        // Half a sine wave over the clip: 0 at the start, 1 in the middle, 0 at the end. It is
        // applied squared and takes the place of the attack and release ramps used elsewhere.
        double hump = sine(u / 2);
        out[i] = bp.process(rng.bipolar(), glide(r.f0, r.f1, u), r.p) * hump * hump;
    }
}

inline void pluck(std::vector<double>& out, const Recipe& r, Rng& rng) {
    auto addString = [&](double f, size_t start) {
        // One period of the note in samples, rounded: 330 Hz gives 66.8, so 67. The minimum of 2
        // keeps the two cells averaged below distinct.
        size_t n = std::max<size_t>(2, static_cast<size_t>(kRate / f + 0.5));
        std::vector<double> line(n);
        for (double& v : line) v = rng.bipolar();
        for (size_t i = start, k = 0; i < out.size(); ++i, ++k) {
            size_t a = k % n, b = (k + 1) % n;
            // The old value is what sounds; the cell is then replaced by the damped mean of itself
            // and its neighbour for the next pass. The averaging wears down the high partials
            // first, as on a real string, and p sets how long the rest rings.
            double v = line[a];
            line[a] = r.p * 0.5 * (line[a] + line[b]);
            out[i] += v;
        }
    };
    addString(r.f0, 0);
    if (r.f1 > 0) addString(r.f1, static_cast<size_t>(0.12 * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= attackRelease(static_cast<double>(i) / kRate, r.seconds, 0.001, 0.1);
}

inline void voice(std::vector<double>& out, const Recipe& r, Rng& rng) {
    static const double formants[5][2] = {{800, 1200}, {500, 900}, {500, 1800}, {350, 800}, {300, 2200}};
    // The whole part of p picks the vowel and the fraction the breath: 1.3 means the formants 500
    // and 900 Hz with 0.3 breath. Out-of-range vowels go to the nearest row.
    const int vowel = std::clamp(static_cast<int>(r.p), 0, 4);
    const double breath = r.p - std::floor(r.p);
    BandPass f1, f2;
    LowPass air, grit;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / T;
        // A vibrato of 2.5 percent, 5.5 times a second, on top of the glide.
        double pitch = glide(r.f0, r.f1, u) * (1 + 0.025 * sine(5.5 * t));
        phase += pitch / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        // Breath crossfades from the sawtooth to low-passed noise. The noise is drawn even when
        // breath is 0, so changing the fraction leaves the random sequence as it was.
        double source = saw * (1 - breath) + air.process(rng.bipolar(), 3000) * breath * 3;
        double s =
            f1.process(source, formants[vowel][0], 0.3) + 0.6 * f2.process(source, formants[vowel][1], 0.3);
        // Noise filtered at 30 Hz wanders slowly, so it shakes the loudness and roughens the voice
        // instead of being heard as hiss.
        s *= 1 + 0.3 * grit.process(rng.bipolar(), 30) * 4;
        out[i] = s * attackRelease(t, T, 0.03, 0.35);
    }
}

inline void crackle(std::vector<double>& out, const Recipe& r, Rng& rng) {
    LowPass body;
    // The factor per sample for grains that fade with a constant of 1.5 ms, about 33 samples:
    // roughly 0.97.
    const double grainDecay = expo(-1.0 / (0.0015 * kRate));
    // The chance that a grain starts at a given sample; 500 grains a second come to about 0.023.
    // Their spacing is random, so f0 is an average and not a beat.
    const double chance = r.f0 / kRate;
    const double T = r.seconds;
    double g = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        g *= grainDecay;
        if (rng.uniform() < chance) g += (0.5 + 0.5 * rng.uniform()) * (rng.uniform() < 0.5 ? -1 : 1);
        double x = g * rng.bipolar();
        // Taking the low-passed part away leaves what lies above f1; a little of the unfiltered
        // grain is added back below for body.
        double high = x - body.process(x, r.f1);
        double fade = r.p > 0 ? expo(-r.p * t / T) : 1;
        out[i] = (high + 0.3 * x) * fade * attackRelease(t, T, 0.003, 0.1);
    }
}

inline void buzz(std::vector<double>& out, const Recipe& r, Rng& rng) {
    LowPass soft;
    double phase = 0;
    const double T = r.seconds;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += r.f0 * (1 + 0.1 * sine(0.7 * t)) / kRate;
        double square = phase - std::floor(phase) < 0.5 ? 1 : -1;
        // The throb moves the level between 0.2 and 1, so the tone never stops entirely. The noise
        // is added outside it and stays steady.
        double s = soft.process(square, 3000) * (0.6 + 0.4 * sine(r.f1 * t)) + rng.bipolar() * r.p;
        out[i] = s * attackRelease(t, T, 0.01, 0.2);
    }
}

inline void notes(std::vector<double>& out, const Recipe& r) {
    // Semitones relative to f0. The last pattern drops by one semitone and is the one played with
    // a square wave.
    static const std::vector<std::vector<int>> patterns = {
        {0, 4, 7, 12}, {0, 0, 7, 12}, {12, 7, 4, 0}, {0, -1}};
    const auto& pattern = patterns[static_cast<size_t>(std::clamp(static_cast<int>(r.p), 0, 3))];
    const bool square = r.p >= 3;
    const double T = r.seconds, step = r.f1;
    for (size_t n = 0; n < pattern.size(); ++n) {
        // Twelve semitones double the frequency: from 523 Hz, 7 semitones give about 784 Hz and 12
        // give 1046 Hz.
        double f = r.f0 * power(2, pattern[n] / 12.0);
        double start = step * static_cast<double>(n);
        // Each note rings half a step into the next, and the last takes whatever time is left.
        // With 0.12 s steps in 0.8 s the first three last 0.18 s and the fourth 0.44 s.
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

inline void steps(std::vector<double>& out, const Recipe& r, Rng& rng) {
    const double T = r.seconds, every = 1 / r.f0;
    // The margin of 0.02 s leaves out a knock that would be cut off almost at once. At 3.3 a
    // second in 0.6 s there are knocks at 0 and 0.303 s, but none at 0.606 s.
    for (double start = 0; start < T - 0.02; start += every) {
        LowPass tone;
        double loud = 0.7 + 0.3 * rng.uniform(), phase = 0;
        for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate - start;
            // By now the slower part has fallen to e^-4, about 0.02. Faster rows, such as 16 a
            // second, start the next knock before this point, which is why knocks are added and
            // not assigned.
            if (t > 0.12) break;
            phase += 90.0 / kRate;
            double s =
                tone.process(rng.bipolar(), r.f1) * 2 * expo(-t / 0.025) + sine(phase) * expo(-t / 0.03);
            out[i] += s * loud;
        }
    }
}

// Eight beats: four chords of two beats, bass on the beats, an arpeggio in eighths, hats and a kick.
inline void music(std::vector<double>& out, const Recipe& r, Rng& rng) {
    struct Chord {
        int root;
        bool minor;
    };
    // Chord roots in semitones above f0, one row for each style.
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
        // Calls `wave` once per sample in rising order, so the callers can keep a filter or a
        // running phase between calls. The buffer must not be empty, because positions are taken
        // modulo its length.
        size_t first = static_cast<size_t>(start * kRate);
        size_t count = static_cast<size_t>(length * kRate);
        for (size_t k = 0; k < count; ++k) out[(first + k) % n] += wave(static_cast<double>(k) / kRate);
    };
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = styles[style][c];
        const double root = r.f0 * power(2, chord.root / 12.0);
        const int third = chord.minor ? 3 : 4;
        const int tones[4] = {0, third, 7, 12};
        const double chordStart = 2 * beat * c;
        for (int b = 0; b < 2; ++b) {
            // The bass plays an octave below the chord root as a triangle wave and stops at 0.95
            // of a beat, which sets the repeated notes apart.
            double f = root / 2;
            note(chordStart + b * beat, beat * 0.95, [&](double t) {
                double ph = f * t, tri = 4 * std::abs(ph - std::floor(ph + 0.5)) - 1;
                return tri * 0.5 * expo(-2.5 * t / beat) * attackRelease(t, beat * 0.95, 0.005, 0.2);
            });
        }
        for (int e = 0; e < 4; ++e) {
            double f = root * 2 * power(2, tones[e] / 12.0);
            // Declared outside the wave so that it keeps its state through one note, yet starts
            // fresh for the next.
            LowPass lp;
            note(chordStart + e * beat / 2, beat * 0.5, [&, f](double t) mutable {
                // High for a quarter of the cycle and -0.33 for the rest, which averages close to
                // zero, so the pulse adds almost no constant offset.
                double ph = f * t, pulse = ph - std::floor(ph) < 0.25 ? 1 : -0.33;
                return lp.process(pulse, calm ? 1500 : 2500) * (calm ? 0.2 : 0.28) * expo(-t / 0.12) *
                       attackRelease(t, beat * 0.5, 0.003, 0.2);
            });
        }
    }
    for (int h = 0; h < 16; ++h) {
        bool offbeat = h % 2 == 1;
        // The calm style keeps only the quiet-beat hats, and skips the others before any noise is
        // drawn for them.
        if (calm && !offbeat) continue;
        double level = offbeat ? 0.12 : 0.05;
        LowPass lp;
        note(h * beat / 2, 0.05, [&](double t) {
            double x = rng.bipolar();
            return (x - lp.process(x, 5000)) * level * expo(-t / 0.015);
        });
    }
    if (!calm) {
        for (int k = 0; k < 8; k += 2) {
            double ph = 0;
            note(k * beat, 0.15, [&](double t) {
                // The phase is carried from call to call as the pitch drops from 120 to 45 Hz, so
                // this works only because the samples come in order.
                ph += glide(120, 45, t / 0.15) / kRate;
                return sine(ph) * 0.6 * expo(-t / 0.05);
            });
        }
    }
}

}  // namespace detail

// The clip's samples in -1..1, at an even loudness.
inline std::vector<double> render(const Recipe& r, uint64_t seed) {
    // Mixing the path into the seed gives every clip its own stream, so adding or reordering
    // recipes leaves the other clips unchanged.
    Rng rng(seed ^ hashPath(r.path));
    // Music ignores its `seconds` field: eight beats at 132 a minute last about 3.64 s. The length
    // has to match the eight beats that the music generator lays out, or the loop would not close.
    double seconds = r.kind == Kind::Music ? 8 * 60.0 / r.f1 : r.seconds;
    // The zeros are needed: pluck, notes, steps and music add into the buffer instead of setting
    // it.
    std::vector<double> out(static_cast<size_t>(seconds * kRate), 0.0);
    switch (r.kind) {
        case Kind::Boom:
            detail::boom(out, r, rng);
            break;
        case Kind::Thud:
            detail::thud(out, r, rng);
            break;
        case Kind::Ding:
            detail::ding(out, r);
            break;
        case Kind::Metal:
            detail::metal(out, r, rng);
            break;
        case Kind::Chirp:
            detail::chirp(out, r);
            break;
        case Kind::Swish:
            detail::swish(out, r, rng);
            break;
        case Kind::Pluck:
            detail::pluck(out, r, rng);
            break;
        case Kind::Voice:
            detail::voice(out, r, rng);
            break;
        case Kind::Crackle:
            detail::crackle(out, r, rng);
            break;
        case Kind::Buzz:
            detail::buzz(out, r, rng);
            break;
        case Kind::Notes:
            detail::notes(out, r);
            break;
        case Kind::Steps:
            detail::steps(out, r, rng);
            break;
        case Kind::Music:
            detail::music(out, r, rng);
            break;
    }
    // Even loudness: bring every clip to one RMS level, rounding off the peaks of noisy ones (a
    // rational tanh) instead of letting a pure tone come out far louder than an explosion.
    double sum = 0;
    for (double v : out) sum += v * v;
    // An empty or silent clip goes back as it is, since its RMS of zero would be divided by below.
    if (out.empty() || sum <= 0) return out;
    const double rms = std::sqrt(sum / static_cast<double>(out.size()));
    const double gain = (r.kind == Kind::Music ? 0.15 : 0.2) / rms;
    double peak = 0;
    for (double& v : out) {
        // The curve reaches exactly 1 at x = 3 (3·36/108) and would rise past 1 beyond it, hence
        // the limit first.
        double x = std::clamp(v * gain, -3.0, 3.0);
        v = x * (27 + x * x) / (27 + 9 * x * x);
        peak = std::max(peak, std::abs(v));
    }
    // Only ever turns a clip down. It works on the peak after the rounding, and a clip that needs
    // it ends a little below the common level.
    if (peak > 0.95)
        for (double& v : out) v *= 0.95 / peak;
    return out;
}

// A RIFF/WAVE file of mono PCM samples at kRate, 8-bit (unsigned) or 16-bit.
inline std::vector<uint8_t> encodeWav(const std::vector<double>& samples, int bits) {
    const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    // Writes the lowest byte first, as the format asks, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    // Chunks take an even number of bytes. The pad byte counts in the RIFF size but not in the
    // data chunk's own: three 8-bit samples give a data size of 3, a RIFF size of 40 and a file of
    // 48 bytes.
    const uint32_t padded = dataBytes + (dataBytes & 1);
    tag("RIFF");
    // The 36 bytes are what stands between this field and the samples: 4 for the WAVE tag, 24 for
    // the format chunk and 8 for the data chunk's header.
    u32(36 + padded);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * bytesPerSample);
    u16(static_cast<uint16_t>(bytesPerSample));
    u16(static_cast<uint16_t>(bits == 8 ? 8 : 16));
    tag("data");
    u32(dataBytes);
    for (double v : samples) {
        v = std::clamp(v, -1.0, 1.0);
        if (bits == 8) {
            // 8-bit samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes
            // 255.
            out.push_back(static_cast<uint8_t>(std::clamp(std::floor(v * 127 + 128.5), 0.0, 255.0)));
        } else {
            // Adding 0.5 before floor rounds to the nearest step. The range is kept symmetric, so
            // -1 becomes -32767 and -32768 is not used.
            auto s = static_cast<int16_t>(std::clamp(std::floor(v * 32767 + 0.5), -32767.0, 32767.0));
            u16(static_cast<uint16_t>(s));
        }
    }
    if (dataBytes & 1) out.push_back(0);
    return out;
}

// The WAV file of one recipe.
inline std::vector<uint8_t> synthesize(const Recipe& r, uint64_t seed) {
    return encodeWav(render(r, seed), bitsFor(r.kind));
}

}  // namespace soundsynth
