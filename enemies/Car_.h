// The hit points of mounted enemies, cargo wagons and bosses: the sword of the dragon's princess cuts
// them when their trigger touches its body.
// stand-in: thaw, knock-back, health bar, kill events, death, blast hits, hit puff and sound
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class Car_ : public sky::Component {
public:
    float Life = 10;  // hit points left

    // One hit at `Poz` of strength `Moc`.
    void Dostal(sky::Vec3 Poz, float Moc);
    // A body segment of the dragon (layer 11) starts the sword attack, unless one is running.
    void onTriggerEnter(sky::Collider& other) override;
};
