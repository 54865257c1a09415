/*
 * Each late frame the target's world position is projected to a screen point by the world camera
 * and back into the GUI camera's space, so the overlay object stays over it. Nothing moves while a
 * reference is missing.
 */
#include "run/KamPoz.h"

#include "engine/core/Register.h"
#include "engine/render/Camera.h"
#include "run/Master.h"

void KamPoz::onStart() {
    trans = &transform();
    if (const Master* master = Master::instance.get()) {
        worldCamera = master->Kamera2d;
        guiCamera = master->KameraGui;
    }
}

void KamPoz::onLateFrame() {
    const sky::Transform* target = Target.get();
    const sky::Camera* world = worldCamera.get();
    const sky::Camera* gui = guiCamera.get();
    sky::Transform* self = trans.get();
    if (!target || !world || !gui || !self) return;
    const sky::Vec3 screen = world->worldToScreenPoint(target->position());
    const sky::Vec3 at = gui->screenToWorldPoint(screen);
    // Its own z is kept, so following never changes the overlay's depth.
    self->setPosition({at.x, at.y, self->position().z});
}

SKY_COMPONENT(KamPoz) {
    t.field("Target", &KamPoz::Target);
}
