/*
 * Each physics step turns the dragon's state into a target framing, eases the current framing
 * towards it, and moves the rig by the gap between the followed object and its wanted screen
 * point. The zoom is eased last. Shake and Hit move the inner camera and not the rig, so they add
 * to the follow without disturbing it, and both end in NaKoniec.
 */
#include "run/Camera_T.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "run/Master.h"

sky::Ref<Camera_T> Camera_T::instance;

namespace {

// `velocity` carries the motion from one step to the next, so each eased value needs a variable of
// its own that outlives the call.
float ease(float current, float target, float& velocity, float time) {
    return sky::math::smoothDamp(current, target, velocity, time, sky::Time::deltaTime());
}

}  // namespace

void Camera_T::onCreate() {
    instance = this;
}

// The framing a camera starts with, and returns to when it is reset.
void Camera_T::startFraming() {
    Offset = 180;
    OffsetY = 0.5f;
    // Takes the zoom the camera has at this moment, so a reset eases from there to 180 without a
    // jump.
    if (const sky::Camera* cam = Kam.get()) Skala = cam->orthographicSize;
    SkalaY = 0.5f;
    OffsetX = 0.1f;
    VelKamX = 0.2f;
}

void Camera_T::onStart() {
    trans = &transform();
    // The rig moves in physics steps: pictures draw it between them, as they draw the dragon.
    transform().setInterpolate(true);
    if (const Master* master = Master::instance.get()) target = master->Player;
    startFraming();
}

void Camera_T::onFrame() {
    if (sky::Input::keyHeld(sky::Key::A)) AddOfsetX = 0.1f;  // a developer key
}

void Camera_T::onPhysicsStep() {
    const sky::Transform* followed = target.get();
    // With nothing to follow, both the rig and the zoom stand still.
    if (!followed) return;
    const Master* master = Master::instance.get();
    const Kulka* dragon = master ? master->PlayerSkr.get() : nullptr;
    // Without a live dragon the framing is skipped, but the zoom below still eases towards the
    // last Offset.
    if (dragon && !dragon->destroying()) {
        const sky::Rigidbody* body = dragon->Rig.get();
        const sky::Vec2 v = body ? body->velocity() : sky::Vec2{};
        // Worked out afresh every step: what special shots write here has no effect.
        dampTime = v.length() > 270 ? 0.2f : SetdampTime;
        AddY = 0;

        // This is the followed object's own down direction, so the distance is measured along its
        // tilt and not straight down.
        const sky::Vec3 down = followed->transformDirection({0, -1, 0});
        const sky::RaycastHit hit =
            sky::Physics::raycast(followed->position().xy(), down.xy(), 5000, LayerCelWidzi);

        const bool under = dragon->underGroundTemp;
        const bool surface = dragon->NaZiemi;
        // The share of the zoom that comes from the dragon's situation. In the air, 150 above the
        // ground gives 200, 300 gives 200 and 600 gives 280.
        float g = 0;
        if (!under && !surface && !Wwodzie) {
            if (!hit) {
                g = 0;
            } else {
                const float d = hit.distance;
                const bool rises = v.y > 0;
                if (d < 200) {
                    g = d + 50;
                    AddY = rises ? 0.45f : 0;
                } else if (d > 200 && d < 400) {
                    g = 200;
                    AddY = rises ? 0.85f : 0.2f;
                } else if (d > 400) {
                    g = 280;
                    AddY = 0.35f;
                } else {
                    g = 80;  // exactly 200 or 400
                }
            }
        } else if (surface && !under) {
            // Applied on every surface step, before the easing. Out of water the target is 0.55,
            // yet the value is pulled back each time and stays close to 0.4 until the dragon
            // leaves the surface.
            if (SkalaY > 0.4f) SkalaY = 0.4f;
            g = 80;
            AddY = 0;
        } else if (surface && under) {
            g = 0;
        } else if (dragon->TimeG < 100) {
            // Reached off the surface, when the dragon is under the ground or in water.
            g = 80;
            AddY = -0.15f;
        } else {
            g = 200;
            AddY = 0;
        }
        // Water overrides whatever the branches chose: OffsetY becomes 0.2, or 0 when the dragon
        // is under the ground as well.
        if (Wwodzie) AddY = -0.35f;

        const sky::Transform* player = master->Player.get();
        const sky::Rigidbody* playerBody = player ? player->object().getComponent<sky::Rigidbody>() : nullptr;
        const float s = playerBody ? playerBody->velocity().length() : 0;
        // Speed widens the view: 100 adds 50 and 200 adds 60, while 60 or less adds nothing. The
        // step at 60 is smoothed by the easing of Skala.
        const float l = s > 60 ? s / 10 + 40 : 0;
        // A smaller fraction puts the dragon nearer the left edge, which leaves more of the way
        // ahead in view at speed.
        if (s < 30)
            OffsetX = 0.25f;
        else if (s < 150)
            OffsetX = AddOfsetX + 0.2f;
        else if (s < 300)
            OffsetX = AddOfsetX + 0.1f;
        else
            OffsetX = AddOfsetX + 0.05f;

        const sky::Camera* cam = Kam.get();
        // Comes after the normal rules because it replaces their results. The zoom share changes
        // only when the dragon is outside 0.3 to 0.6 of the screen height.
        if (wycentruj || wycentrujKAm) {
            AddY = 0.15f;
            OffsetX = 0.4f;
            if (cam) {
                const float y = cam->worldToViewportPoint(followed->position()).y;
                if (y < 0.3f || y > 0.6f) g = 100;
            }
        }
        // At speed 200 and 300 above the ground, with ZoomInG 0, this is 0 + 60 + 200 + 20 = 280.
        // If the dragon is falling, OffsetY is 0.2 + 0.55 = 0.75.
        Offset = ZoomInG + l + g + 20;
        OffsetY = AddY + (under ? 0.35f : 0.55f);
        SkalaY = ease(SkalaY, OffsetY, VelY, DampTimeY);
        VelKamX = ease(VelKamX, OffsetX, VelX, SpeedXOffset);

        if (cam) {
            const sky::Vec3 at = followed->position();
            // The world point now seen at the wanted screen place, taken at the followed object's
            // depth. Moving the rig by `delta` brings the object there.
            const sky::Vec3 p =
                cam->viewportToWorldPoint({VelKamX, SkalaY, at.z - cam->transform().position().z});
            delta = at - p;
        }
        // The smoothing time is itself eased, so crossing speed 270 does not change the follow
        // abruptly.
        VelDamp = ease(VelDamp, dampTime, VelD, 1.5f);
        const sky::Vec3 rig = transform().position();
        transform().setPosition(
            sky::math::smoothDamp(rig, rig + delta, Velpcity, VelDamp, sky::Time::deltaTime()));
    }

    Skala = ease(Skala, Offset, Vel, SpeedZoom);
    // A wider view moves the second camera back: a zoom of 180 puts it at z -140.
    if (sky::Camera* second = Kam2.get()) second->transform().setLocalPosition({0, 0, 40 - Skala});
    if (sky::Camera* cam = Kam.get()) cam->orthographicSize = Skala;
}

void Camera_T::Shake(float time, float ForceShake) {
    TwenShake.kill();
    sky::Camera* cam = Kam.get();
    if (!cam) return;
    sky::Tweens::defaultEase = sky::Ease::OutQuad;
    TwenShake = sky::Tweens::shakePosition(cam->transform(), {ForceShake, ForceShake, 0}, time);
    TwenShake.onComplete([this] { NaKoniec(); }, this);
}

void Camera_T::Hit(float time, float X, float Y) {
    TweenHit.kill();
    // Both effects move the same camera's position, so a shake left running would work against the
    // punch.
    TwenShake.kill();
    sky::Camera* cam = Kam.get();
    if (!cam) return;
    sky::Tweens::defaultEase = sky::Ease::Punch;
    TweenHit = sky::Tweens::punchPosition(cam->transform(), {X, Y, 0}, time);
    TweenHit.onComplete([this] { NaKoniec(); }, this);
}

void Camera_T::NaKoniec() {
    // The inner camera rests at the rig's origin, so this removes whatever offset an effect has
    // left.
    if (sky::Camera* cam = Kam.get()) cam->transform().setLocalPosition({0, 0, 0});
}

void Camera_T::ResetCam() {
    wycentruj = false;
    wycentrujKAm = false;
    ZoomInG = 0;
    // These two are shorter than the member defaults of 1.5 and 0.9, so after a reset the framing
    // settles faster than it does with those.
    SpeedXOffset = 0.8f;
    SpeedZoom = 0.5f;
    delta = {};
    startFraming();
    Velpcity = {};
    VelD = SetdampTime;
    Wwodzie = false;
    AddOfsetX = 0;
}

SKY_COMPONENT(Camera_T) {
    t.field("target", &Camera_T::target)
        .field("Offset", &Camera_T::Offset)
        .field("SpeedZoomSet", &Camera_T::SpeedZoomSet)
        .field("SpeedZoom", &Camera_T::SpeedZoom)
        .field("SetdampTime", &Camera_T::SetdampTime)
        .field("DampTimeY", &Camera_T::DampTimeY)
        .field("dampTime", &Camera_T::dampTime)
        .field("Kam", &Camera_T::Kam)
        .field("Kam2", &Camera_T::Kam2)
        .field("wycentruj", &Camera_T::wycentruj)
        .field("wycentrujKAm", &Camera_T::wycentrujKAm)
        .field("LayerCelWidzi", &Camera_T::LayerCelWidzi)
        .field("ZoomInG", &Camera_T::ZoomInG)
        .field("SpeedXOffset", &Camera_T::SpeedXOffset)
        .field("Wwodzie", &Camera_T::Wwodzie)
        .field("AddOfsetX", &Camera_T::AddOfsetX)
        .method("NaKoniec", &Camera_T::NaKoniec)
        .method("ResetCam", &Camera_T::ResetCam);
}
