#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

// On a pooled ragdoll: the first enable records each body's local pose; every later enable puts the
// bodies back in that pose, at rest, so that a reused ragdoll does not fall from where it last lay.
class RigSpawnSetup : public sky::Component {
public:
    bool PierwszyRaz = false;                          // the pose has been recorded
    std::vector<sky::Ref<sky::Rigidbody>> ElemntyRig;  // the ragdoll's bodies
    std::vector<sky::Vec3> StartPoz;                   // recorded local positions, one per body
    std::vector<sky::Vec3> StartRot;                   // recorded local Euler angles, one per body

    // Restores the recorded pose and stops every body; nothing before the pose is recorded.
    void Resetuj();

    void onEnable() override;
};
