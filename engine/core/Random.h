// The one random source of the engine; seeding it makes a run reproducible.
#pragma once

#include <cstdint>

namespace sky {

class Random {
public:
    static void seed(uint64_t seed);
    // A whole number from a to b - 1 (never b); a when b <= a.
    static int range(int a, int b);
    // A real number from a to b; both ends can come out.
    static float range(float a, float b);
    // A real number from 0 to 1, both included.
    static float value();
    // True with a chance of f in s: a whole number drawn from 0 to s - 1 is below f.
    static bool chance(int f, int s);
    // The split chance: a draw from 0 and 1 gives 0.
    static bool split();
    static uint32_t next();
};

}  // namespace sky
