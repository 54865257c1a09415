/*
 * Drives the horse body from a target speed that other components set through setSpeed. Each frame
 * onFrame first aligns the body to the ground, then smooths SpeedSmoth towards SpeedT and writes
 * it as the horizontal velocity. Stop cuts off only the second part, so whoever sets it owns the
 * velocity until it is cleared.
 */
#include "enemies/Kon.h"

#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"

void Kon::onCreate() {
    // The sprite wins over the mesh; the mesh counts only when there is no sprite.
    sky::SceneObject* look = SprajtRend ? &SprajtRend->object() : Sprajt ? &Sprajt->object() : nullptr;
    ObiektisVisb = look ? look->getComponent<sky::Renderer>() : nullptr;
    if (!ObiektisVisb) {
        // Counts as never visible: it keeps its angle and grounded flag, its speed control runs.
        static std::set<std::string> reported;
        if (reported.insert(object().name()).second)
            sky::logWarning("Kon ", object().name(), ": no sprite or mesh; it never leans with the slope");
    }
    trans = &transform();
    Rig = getComponent<sky::Rigidbody>();
}

void Kon::onEnable() {
    Stop = false;
    runningSound(false);
}

void Kon::runningSound(bool on) {
    sky::AudioSource* source = KonAudio.get();
    if (!source) return;
    source->setEnabled(on);
    // Speed is set again and again by the riders; a clip that already plays must not restart each
    // time.
    if (on && !source->isPlaying()) source->play();
}

void Kon::setSpeed(float value) {
    SpeedT = value;
    if (value == 0)
        runningSound(false);
    else if (value > 0)
        runningSound(true);
    // A speed of 200 plays the animation at its normal rate and 100 at 0.5; zero or a negative
    // speed gives 1, so the standing animation does not freeze.
    if (ChangeSpeedAnim)
        if (sky::Animator* a = Anim.get()) a->setSpeed(value > 0 ? value / 200 : 1);
}

void Kon::setKonGround(bool value) {
    KonGroundT = value;
    if (sky::AudioSource* source = KonAudio.get()) source->mute = !value;
}

void Kon::onFrame() {
    if (const sky::Renderer* look = ObiektisVisb.get(); look && look->isVisible()) alignToSlope();
    if (Stop) return;
    sky::Rigidbody* body = Rig.get();
    if (!body) return;
    SpeedSmoth = sky::math::smoothDamp(SpeedSmoth, SpeedT, Vel2, 0.2f, sky::Time::deltaTime());
    // The vertical speed is kept, so falling and slopes still act on the body.
    body->setVelocity({SpeedSmoth, body->velocity().y});
}

void Kon::alignToSlope() {
    const sky::Vec3 p = transform().position();
    const sky::RaycastHit left = sky::Physics::raycast({p.x - 3, p.y}, {0, -1}, 400, PodlozeMAska);
    const sky::RaycastHit right = sky::Physics::raycast({p.x + 3, p.y}, {0, -1}, 400, PodlozeMAska);
    // With ground missing under either side, the last angle and grounded flag stay.
    if (!left || !right) return;
    if (!NieObracaj) {
        // Ground at height 10 on the left and 12 on the right, 6 apart, gives atan2(2, 6), about
        // 18.4 degrees.
        Angle1 = std::atan2(right.point.y - left.point.y, right.point.x - left.point.x) * 57.29578f;
        AngleSmoth1 =
            sky::math::smoothDampAngle(AngleSmoth1, Angle1, Vel1, sppedRotation, sky::Time::deltaTime());
        if (sky::Rigidbody* body = Rig.get()) body->setRotation(AngleSmoth1);
    }
    // Measured from the body's own position along the left ray, also when NieObracaj skips the
    // turning.
    const bool grounded = left.distance < 5;
    if (grounded != KonGroundT) setKonGround(grounded);
}

SKY_COMPONENT(Kon) {
    t.field("SprajtRend", &Kon::SprajtRend)
        .field("Sprajt", &Kon::Sprajt)
        .field("ChangeSpeedAnim", &Kon::ChangeSpeedAnim)
        .field("sppedRotation", &Kon::sppedRotation)
        .field("PodlozeMAska", &Kon::PodlozeMAska)
        .field("Anim", &Kon::Anim)
        .field("NieObracaj", &Kon::NieObracaj)
        .field("KonAudio", &Kon::KonAudio)
        .property("Speed", &Kon::getSpeed, &Kon::setSpeed)
        .property("KonGround", &Kon::getKonGround, &Kon::setKonGround);
}
