/*
 * Each physics step eases this object towards the target, carrying Vel over between steps; without
 * a target it stays put.
 */
#include "dragon/OgonOpoz.h"

#include "engine/core/Register.h"

void OgonOpoz::onStart() {
    trans = &transform();
}

void OgonOpoz::onPhysicsStep() {
    const sky::Transform* t = target.get();
    if (!t) return;
    transform().setPosition(
        sky::math::smoothDamp(transform().position(), t->position(), Vel, TimeDamp, sky::Time::deltaTime()));
}

SKY_COMPONENT(OgonOpoz) {
    t.field("target", &OgonOpoz::target).field("TimeDamp", &OgonOpoz::TimeDamp);
}
