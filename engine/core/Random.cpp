/*
 * Draws every random number from a single shared xoshiro128** state, so results depend on the seed
 * and on the order of draws. Whole numbers, real numbers and chances all come down to next().
 */
#include "engine/core/Random.h"

namespace sky {
namespace {
// xoshiro128** seeded through splitmix64: small, fast and the same on every machine.
struct State {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};
State& state() {
    static State st;
    return st;
}
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::seed(uint64_t seed) {
    auto& st = state();
    for (auto& word : st.s) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = static_cast<uint32_t>(z ^ (z >> 31));
    }
    // An all-zero state would yield zeros forever.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::next() {
    auto& s = state().s;
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

// An empty range returns a without drawing, so the sequence does not advance.
int Random::range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // The product's high 32 bits scale the draw to 0..span - 1: for 2 to 5, a draw of 0x80000000
    // gives 1, so 3.
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

float Random::value() {
    return static_cast<float>(next() / 4294967295.0);
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

bool Random::chance(int f, int s) {
    return range(0, s) < f;
}

bool Random::split() {
    return range(0, 2) == 0;
}

}  // namespace sky
