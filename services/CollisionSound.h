// Plays a sound from its list when its object collides, quieter the farther it is from the dragon,
// then stays silent for PoczTime seconds so that a rattling object does not machine-gun the bank.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class CollisionSound : public sky::Component {
public:
    // Full volume up to this distance from the dragon; farther it fades as reference / distance.
    static constexpr float kReferenceDistance = 300;

    bool Poczekaj = false;             // waiting: collisions play nothing
    float PoczTime = 0.1f;             // the wait after a sound, seconds
    std::vector<std::string> Dzwieki;  // sound names, one drawn per collision
    sky::Ref<sky::Transform> trans;    // its own transform, taken when enabled

    void onEnable() override;
    void onCollisionEnter(const sky::Collision& collision) override;

    sky::Routine Kolizja();
};
