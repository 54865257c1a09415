// A coin thrown out of a killed enemy (pool "P", the registry's CoinPhysics): it flies up under its
// physics body, and after 0.4 seconds turns into a trigger that homes onto the dragon and pays its
// coins when it gets there. Without a dragon it only falls.
#pragma once

#include "engine/core/Core.h"

class CoinPhysics : public sky::Component {
public:
    bool Przyciagaj = false;          // homing on
    sky::Ref<sky::Transform> Target;  // the dragon
    sky::Ref<sky::Transform> trans;
    int KasaDoPRzekaz = 0;  // coins paid on arrival

    void onEnable() override;
    void onPhysicsStep() override;

private:
    sky::Routine Poczekaj();
};
