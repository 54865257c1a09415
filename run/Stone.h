// A rolling boulder: `StonePocisk` drives it at a fixed speed and spin and thuds when it first
// lands; `Stone` limits its life, counts the hits its smash trigger reports, and throws its
// fragments when it goes back to the pool.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace sky {
class Rigidbody;
}
class TrigerDragon;

class StonePocisk : public sky::Component {
public:
    sky::Ref<sky::Rigidbody> Rig;
    float SpeedX = 0;          // units a second
    float SpeedRot = 0;        // degrees a second
    bool PierwszaKol = false;  // the landing thud has sounded since it was last enabled

    void onStart() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const sky::Collision& hit) override;
};

class Stone : public sky::Component {
public:
    int Naliczanie = 0;  // hits since it was last enabled
    float MaxCzas = 9;
    float MinCzas = 6;
    sky::Ref<TrigerDragon> TrigSkr;
    int IleUdezen = 1;                                   // hits it survives
    bool Kamien = true;                                  // stone splinters; false: wood
    std::vector<std::string> Kawalki;                    // fragment templates by full path
    std::vector<sky::Ref<sky::Transform>> KawalkiTrans;  // where each fragment comes out

    void onEnable() override;
    void onDisable() override;
    void onDespawned() override;
    void BylHit(bool b);
    void ZabijF();

private:
    sky::Routine checkSpeed();
    bool gone_ = false;             // returned to the pool: later hits of the same step count for nothing
    sky::Ref<TrigerDragon> heard_;  // the trigger whose hits it listens to while enabled
};
