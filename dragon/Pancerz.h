// The armour dresser: what the loadout refresh and the dragon call, and the list of armour mounts
// that the dragon's segments register.
// stand-in: the armour dresser, which puts the armour pieces on those mounts
#pragma once

#include <vector>

#include "engine/core/Core.h"

class Pancerz : public sky::Component {
public:
    static sky::Ref<Pancerz> instance;

    std::vector<sky::Ref<sky::Transform>> PancKont;  // the armour mounts of the dragon's segments

    // Dresses the dragon in the armour of an upgrade level.
    void KtoryPancerz(int level);

    // Registers the dresser and answers the run model's loadout refresh (PlayerManager::dressArmour).
    void onCreate() override;
};
