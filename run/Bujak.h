// Swinging decorations: `Bujak` swings by itself between two angles; `BujakT` swings over and back
// when the dragon's body, fire or a blast touches it.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

class Bujak : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    float MinAngle = 0;
    float MaxAngle = 0;
    float speed = 1;  // seconds between turns, and the swing's smoothing time
    float StartAngle = 0;
    float Angle = 0;  // the target
    float smoth = 0;  // the smoothed angle
    float Vel = 0;

    void onEnable() override;
    void onFrame() override;

private:
    sky::Routine turn();
};

class BujakT : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    sky::TweenHandle MojAnim;
    int Kierunek = 1;  // the side it swings to
    bool wAnim = false;

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;

private:
    sky::Routine swing();
};
