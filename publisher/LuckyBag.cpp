/*
 * Picks an award of 100, 200 or 300 by one weighted draw.
 */
#include "publisher/LuckyBag.h"

#include "engine/core/Random.h"

int LuckyBag::GetAward() {
    const int r = sky::Random::range(0, 100);
    if (r < 60) return 100;
    if (r < 90) return 200;
    return 300;
}
