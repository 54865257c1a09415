// A single follower that lags behind its target by a smoothing time.
#pragma once

#include "engine/core/Core.h"

class OgonOpoz : public sky::Component {
public:
    sky::Ref<sky::Transform> target;  // the transform followed
    sky::Vec3 Vel;                    // smoothing velocity
    float TimeDamp = 0.4f;            // smoothing time, seconds
    sky::Ref<sky::Transform> trans;   // own transform, taken when it starts

    void onStart() override;
    void onPhysicsStep() override;
};
