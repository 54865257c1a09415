// The horse body on the pooled root of every mounted enemy, runner and boss: it eases the root's body
// towards a target speed, leans it with the slope under it while it is on screen, knows whether it
// stands on the ground and switches the running sound. Rider behaviours set its target speed; the hit
// points (Car_) pause it with Stop while they knock it back.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class Animator;
class AudioSource;
class MeshRenderer;
class Renderer;
class Rigidbody;
class SpriteRenderer;
}  // namespace sky

class Kon : public sky::Component {
public:
    sky::Ref<sky::SpriteRenderer> SprajtRend;     // the horse's sprite; may be empty
    sky::Ref<sky::MeshRenderer> Sprajt;           // the horse's mesh, when there is no sprite
    sky::Ref<sky::Renderer> ObiektisVisb;         // whose visibility gates the slope alignment
    sky::Ref<sky::Transform> trans;               // own transform, cached at creation
    sky::Ref<sky::Rigidbody> Rig;                 // own body, cached at creation
    bool ChangeSpeedAnim = false;                 // the animation speed follows the target speed
    float SpeedT = 0;                             // behind Speed: target horizontal speed
    float SpeedSmoth = 0;                         // the smoothed speed the body is given
    float Vel2 = 0;                               // its smoothing velocity
    float sppedRotation = 0.1f;                   // smoothing time of the slope angle, seconds
    float AngleSmoth1 = 0, Angle1 = 0, Vel1 = 0;  // the slope angle: shown, target, velocity
    sky::LayerMask PodlozeMAska;                  // what the slope rays hit
    sky::Ref<sky::Animator> Anim;                 // the horse's animator
    bool Stop = false;                            // speed control paused (a knock-back)
    bool NieObracaj = false;                      // never lean with the slope
    sky::Ref<sky::AudioSource> KonAudio;          // the running sound; may be empty
    bool KonGroundT = false;                      // behind KonGround

    float getSpeed() const { return SpeedT; }
    // 0 switches the running sound off, above 0 on; a negative speed leaves it as it is.
    void setSpeed(float value);
    bool getKonGround() const { return KonGroundT; }
    // Not on the ground mutes the running sound.
    void setKonGround(bool value);

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    void runningSound(bool on);
    void alignToSlope();
};
