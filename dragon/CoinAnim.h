// A decorative coin that other templates carry (pool "P"): it swings out ahead and up, dips below
// where it started, then flies into the dragon and is gone. It pays nothing.
#pragma once

#include "engine/core/Core.h"

class CoinAnim : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Transform> Target;  // the dragon
    sky::Vec3 TargetPoz1;             // the point it steers to now
    sky::Vec3 StartPoz;               // where it was spawned
    float Speed1 = 1;                 // target of the position smoothing time
    float Speed2 = 0.1f;              // position smoothing time
    float Speed3 = 0.4f;              // smoothing time of Speed2
    float Speed4 = 0.1f;              // smoothing time of the horizontal tracking
    float Vel = 0, Vel1 = 0;          // smoothing velocities of Speed2 and of TargetPoz1's x
    sky::Vec3 VelVecroe3;             // smoothing velocity of the position
    int Liczba = 0;                   // frames since it was spawned
    bool meta = false;                // second phase reached

    void onSpawned() override;
    void onFrame() override;
};
