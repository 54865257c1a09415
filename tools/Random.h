// The content generators' own random numbers and name hash: the same seed gives the same files on
// every machine, whatever the standard library's generators and hashes do.
#pragma once

#include <cstdint>
#include <string_view>

namespace contenttool {

// A splitmix64 sequence.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    // [a, b).
    double uniform(double a, double b) { return a + (b - a) * uniform(); }
    // [-1, 1).
    double bipolar() { return uniform() * 2 - 1; }
    // A whole number from a to b - 1; a when b <= a.
    int range(int a, int b) {
        return b <= a ? a : a + static_cast<int>(next() % static_cast<uint64_t>(b - a));
    }
    bool chance(double p) { return uniform() < p; }

private:
    uint64_t state_;
};

constexpr uint64_t kHashBasis = 1469598103934665603ull;

// FNV-1a of `text`, starting from `basis`.
constexpr uint64_t hashName(std::string_view text, uint64_t basis = kHashBasis) {
    for (unsigned char c : text) basis = (basis ^ c) * 1099511628211ull;
    return basis;
}

}  // namespace contenttool
