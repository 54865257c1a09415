// A pack of coins (the burst of a gold nugget, "Prefab/Cpack3"): spawned from pool "P", it throws
// its coins out as thrown coins that home onto the dragon, and goes back to the pool.
#pragma once

#include "engine/core/Core.h"

class CoinPack : public sky::Component {
public:
    int count = 8;       // coins thrown
    int value = 1;       // what each pays
    float spread = 250;  // the widest sideways throw, world units a second

    void onEnable() override;
};
