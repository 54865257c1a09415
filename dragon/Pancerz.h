// The armour dresser; only partly built so far: what the loadout refresh calls.
#pragma once

#include "engine/core/Core.h"

class Pancerz : public sky::Component {
public:
    static sky::Ref<Pancerz> instance;

    // Dresses the dragon in the armour of an upgrade level; the armour pieces come with the dragon.
    void KtoryPancerz(int level);

    void onCreate() override;
};
