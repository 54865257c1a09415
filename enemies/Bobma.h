// The blast ring on the blast templates: at each spawn from pool "P" it grows from nothing to the
// scale and over the time that the spawner wrote into the current particle settings (BSkala, BTime),
// fading as it grows, and goes back to the pool when it is full grown.
// stand-in: the ring's own trigger contacts
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

class Bobma : public sky::Component {
public:
    // Replaced at every spawn by the current particle settings.
    float growTime = 1;      // seconds
    float finalScale = 300;  // on every axis

    // The alpha of every renderer of the ring, tweened by name.
    float getKolorAlfa() const { return alpha_; }
    void setKolorAlfa(float a);

    void onSpawned() override;

private:
    float alpha_ = 1;
};
