// Parallax. A backdrop plane (Plany) follows the camera rig at 1 / Speed of its position, so what is
// drawn on it drifts across the view slower than the world; an object (paralObj) moves against the
// rig by 1 / Speed of its position from where it started, crossing the view faster than the world.
// Both move each physics step, as the rig does.
#pragma once

#include "engine/core/Core.h"

class Plany : public sky::Component {
public:
    sky::Ref<sky::Transform> kam;    // the follow camera's rig, taken when it starts
    sky::Ref<sky::Transform> trans;  // its own transform
    float Speed = 1;                 // divisor of the rig's position

    void onStart() override;
    void onPhysicsStep() override;
};

class paralObj : public sky::Component {
public:
    sky::Ref<sky::Transform> kam;
    sky::Ref<sky::Transform> trans;
    float Speed = 1;
    sky::Vec3 StartPoz;  // its own position when it starts

    void onStart() override;
    void onPhysicsStep() override;
};
