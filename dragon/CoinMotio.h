// The screen coin of a reward popup: spawned on the screen overlay, it flies to where the dragon is
// on the screen and pays the popup's amount into the run coins when it gets there.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class CoinMotio : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Camera> worldCamera, guiCamera;
    float skala0 = 0;       // blend factor of the horizontal chase, grows 2 per second
    float skala2 = 0.4f;    // smoothing time of both axes, shrinks 1 per second down to 0.004
    float Odl = 10000;      // planar distance to the target after the last move
    float a = 0, vel = 0;   // smoothed height and its smoothing velocity
    float x = 0, vel2 = 0;  // smoothed horizontal position and its smoothing velocity
    float temX = 0;         // blended horizontal target
    float TimeN = 0;        // catch-up counter, grows 70 per second
    int NagrodaPrzek = 0;   // coins paid on arrival

    void onSpawned() override;
    void onStart() override;
    void onLateFrame() override;

private:
    void despawn();
};
