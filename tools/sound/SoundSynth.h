// Placeholder sounds and music, synthesised: every clip the game plays by name has a recipe (a kind
// of sound and a few numbers), and make_sounds writes them into content/sounds/ as WAV files (mono,
// 22050 Hz; 16-bit for tonal sounds, 8-bit for noisy ones and music).
//
// The same recipe and seed always give the same bytes: the synthesis uses only IEEE arithmetic (its
// own sine, exponent and logarithm instead of the C library's, whose last bits may differ between
// builds) and the generators' own random numbers, seeded by the seed and the clip's path.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundsynth {

constexpr int kRate = 22050;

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

struct Recipe {
    const char* path;  // resource path: content/sounds/<path>.wav
    Kind kind;
    double seconds;  // length (music: from the tempo)
    double f0, f1, p;
};

// Every sound the game plays by name or path, the catalogue's names and lists, the music, and a few
// general ones for lists set on other objects.
const std::vector<Recipe>& manifest();
// The recipe of `path`, or none.
const Recipe* findRecipe(std::string_view path);

// 16 for tonal kinds, 8 for noisy ones and music.
int bitsFor(Kind k);
// The clip's length in seconds: the recipe's, or eight beats of music.
double lengthOf(const Recipe& r);

// The clip's samples in -1..1, at an even loudness.
std::vector<double> render(const Recipe& r, uint64_t seed);
// A RIFF/WAVE file of mono PCM samples at kRate, 8-bit (unsigned) or 16-bit.
std::vector<uint8_t> encodeWav(const std::vector<double>& samples, int bits);
// The WAV file of one recipe.
std::vector<uint8_t> synthesize(const Recipe& r, uint64_t seed);

}  // namespace soundsynth
