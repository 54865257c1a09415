// A vein of gold in a terrain piece: as the dragon comes near, it throws one gold nugget out of the
// ground ahead of it ("Prefab/Zloto" from pool "P").
#pragma once

#include "engine/core/Core.h"

class GoldVein : public sky::Component {
public:
    float reach = 250;  // how near (in x, behind it) the dragon comes before the nugget flies

    void onEnable() override;

private:
    sky::Routine waitForDragon();
};
