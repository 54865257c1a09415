// The follow camera of the main scene: a rig whose position it moves, with the main orthographic
// camera `Kam` as its child. Each physics step it keeps the followed object at a chosen point of the
// screen (a look-ahead that shrinks as the dragon speeds up, a height by whether it flies, runs on
// the surface, burrows or swims) and sets the zoom from the dragon's speed and its height above the
// ground. Other parts set its fields for special shots and call its two screen effects, a shake and
// a punch of the inner camera.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class Camera;
}

class Camera_T : public sky::Component {
public:
    static sky::Ref<Camera_T> instance;

    sky::Ref<sky::Transform> target;  // the object followed
    sky::Ref<sky::Transform> trans;   // the rig, taken when it starts
    float Offset = 180;               // target zoom: orthographic half-height
    float SpeedZoomSet = 0.5f;        // the normal zoom smoothing time, restored after the meteor shower
    float SpeedZoom = 0.9f;           // smoothing time of the zoom
    float OffsetY = 0.5f;             // target vertical screen position of the followed object
    float Skala = 180;                // current zoom
    float SkalaY = 0.5f;              // current vertical screen position of the followed object
    float Vel = 0;                    // smoothing velocity of Skala
    float VelY = 0;                   // smoothing velocity of SkalaY
    float OffsetX = 0.1f;             // target horizontal screen position of the followed object
    float VelKamX = 0.2f;             // current horizontal screen position of the followed object
    float VelX = 0;                   // smoothing velocity of VelKamX
    sky::Vec3 Velpcity;               // smoothing velocity of the rig position
    float SetdampTime = 0.25f;        // the follow smoothing time at speeds up to 270
    float DampTimeY = 1;              // smoothing time of the vertical screen position
    float dampTime = 0.5f;            // target follow smoothing time, worked out again every step
    float VelDamp = 0;                // current follow smoothing time
    float VelD = 0;                   // smoothing velocity of VelDamp
    sky::Ref<sky::Camera> Kam;        // the main orthographic camera, child of the rig
    sky::Ref<sky::Camera> Kam2;       // the second camera, moved in depth with the zoom (optional)
    bool wycentruj = false;           // centring mode (revive, tower)
    bool wycentrujKAm = false;        // centring mode (water, tower, boss, death)
    sky::LayerMask LayerCelWidzi;     // the ground the height is measured over
    float ZoomInG = 0;                // world units added to the zoom
    float SpeedXOffset = 1.5f;        // smoothing time of the horizontal screen position
    sky::Vec3 delta;                  // last displacement between the followed object and its screen point
    bool Wwodzie = false;             // the dragon is in water
    float AddOfsetX = 0;              // added to the horizontal screen position at speeds of 30 and more
    sky::TweenHandle TwenShake;       // the running shake
    sky::TweenHandle TweenHit;        // the running punch
    float AddY = 0;                   // vertical adjustment worked out in the current step

    // Shakes the inner camera by up to `ForceShake` on x and y, dying away over `time` seconds; a
    // new shake replaces a running one.
    void Shake(float time, float ForceShake);
    // Punches the inner camera by (X, Y) and back over `time` seconds; it cancels a running punch
    // and shake.
    void Hit(float time, float X, float Y);
    // Puts the inner camera back on the rig.
    void NaKoniec();
    // Back to the run defaults (end of a run, revive).
    void ResetCam();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void startFraming();
};
