// The follow camera; only partly built so far: the fields that the run controller and others write
// for their special shots, and the two screen effects as calls that do nothing yet. Following the
// dragon, the zoom and the effects come with the follow camera.
#pragma once

#include "engine/core/Core.h"

class Camera_T : public sky::Component {
public:
    static sky::Ref<Camera_T> instance;

    sky::Ref<sky::Transform> target;  // the object followed
    float SpeedZoomSet = 0.5f;        // the normal zoom smoothing time, restored after the meteor shower
    float SpeedZoom = 0.9f;           // smoothing time of the zoom
    float SetdampTime = 0.25f;        // the follow smoothing time at ordinary speeds
    float dampTime = 0.5f;            // follow smoothing time, worked out again in every physics step
    bool wycentruj = false;           // centring mode (revive, tower)
    bool wycentrujKAm = false;        // centring mode (water, tower, boss, death)
    float ZoomInG = 0;                // world units added to the zoom
    float SpeedXOffset = 1.5f;        // smoothing time of the horizontal screen position

    // A shake of the inner camera; not built yet.
    void Shake(float time, float ForceShake);

    void onCreate() override;
};
