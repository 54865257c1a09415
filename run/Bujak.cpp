/*
 * Bujak eases its z angle towards a target that a routine flips from one limit to the other.
 * BujakT waits for a touch, plays one punch tween and ignores further touches until it is over.
 */
#include "run/Bujak.h"

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"

void Bujak::onEnable() {
    trans = &transform();
    // A random start, so that several of these do not swing in step.
    StartAngle = smoth = sky::Random::range(MinAngle, MaxAngle);
    Angle = MaxAngle;
    startRoutine(turn());
}

sky::Routine Bujak::turn() {
    for (;;) {
        co_await sky::Wait{speed};
        // The exact comparison works because Angle is given copies of these same two values. With
        // limits -10 and 10 the target goes 10, -10, 10, changing every `speed` seconds.
        Angle = Angle == MaxAngle ? MinAngle : MaxAngle;
    }
}

void Bujak::onFrame() {
    sky::Transform* t = trans.get();
    if (!t) return;
    smoth = sky::math::smoothDampAngle(smoth, Angle, Vel, speed, sky::Time::deltaTime());
    t->setLocalEulerAngles({0, 0, smoth});
}

void BujakT::onStart() {
    trans = &transform();
}

void BujakT::onTriggerEnter(sky::Collider& other) {
    const int layer = other.object().layer();
    if (wAnim || (layer != 11 && layer != 24 && layer != 22)) return;
    // A touch from the right gives 1 and a turn towards +90 degrees; one from the left gives -1
    // and -90.
    Kierunek = other.object().transform().position().x > transform().position().x ? 1 : -1;
    startRoutine(swing());
}

sky::Routine BujakT::swing() {
    // The flag and the disabled collider both keep a new touch from restarting the swing. They are
    // undone after 2 seconds, the length of the tween.
    wAnim = true;
    if (sky::Collider* own = getComponent<sky::Collider>()) own->setEnabled(false);
    MojAnim.kill();
    if (sky::Transform* t = trans.get()) {
        // The default ease is shared by all tweens, so it is set right before the one it is meant
        // for.
        sky::Tweens::defaultEase = sky::Ease::Punch;
        MojAnim = sky::Tweens::rotateLocal(*t, {0, 0, static_cast<float>(Kierunek) * 90}, 2);
    }
    co_await sky::Wait{2};
    wAnim = false;
    if (sky::Collider* own = getComponent<sky::Collider>()) own->setEnabled(true);
}

SKY_COMPONENT(Bujak) {
    t.field("MinAngle", &Bujak::MinAngle)
        .field("MaxAngle", &Bujak::MaxAngle)
        .field("speed", &Bujak::speed)
        .field("StartAngle", &Bujak::StartAngle)
        .field("Angle", &Bujak::Angle)
        .field("smoth", &Bujak::smoth)
        .field("Vel", &Bujak::Vel);
}

SKY_COMPONENT(BujakT) {
    t.field("Kierunek", &BujakT::Kierunek).field("wAnim", &BujakT::wAnim);
}
