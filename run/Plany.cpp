#include "run/Plany.h"

#include <cmath>

#include "engine/core/Register.h"
#include "run/Camera_T.h"

namespace {

sky::Transform* rig() {
    Camera_T* camera = Camera_T::instance.get();
    return camera ? &camera->transform() : nullptr;
}

// A divisor of 0 (or not a number) is taken as 1, logged once per object.
float divisor(float speed, const sky::Component& c, bool& told) {
    if (std::isfinite(speed) && speed != 0) return speed;
    if (!told) sky::logWarning(c.object().path(), ": parallax Speed ", speed, " is taken as 1");
    told = true;
    return 1;
}

bool toldPlany = false, toldObj = false;

}  // namespace

void Plany::onStart() {
    kam = rig();
    trans = &transform();
    // Moved in physics steps as the rig is: pictures draw both between their steps.
    transform().setInterpolate(true);
}

void Plany::onPhysicsStep() {
    const sky::Transform* c = kam.get();
    if (!c || !trans) return;
    const float s = divisor(Speed, *this, toldPlany);
    const sky::Vec3 p = c->position();
    trans->setPosition({p.x / s, p.y / s, trans->position().z});
}

void paralObj::onStart() {
    kam = rig();
    trans = &transform();
    StartPoz = transform().position();
    transform().setInterpolate(true);
}

void paralObj::onPhysicsStep() {
    const sky::Transform* c = kam.get();
    if (!c || !trans) return;
    const float s = divisor(Speed, *this, toldObj);
    const sky::Vec3 p = c->position();
    trans->setPosition({StartPoz.x - p.x / s, StartPoz.y - p.y / s, StartPoz.z});
}

SKY_COMPONENT(Plany) {
    t.field("Speed", &Plany::Speed);
}

SKY_COMPONENT(paralObj) {
    t.field("Speed", &paralObj::Speed);
}
