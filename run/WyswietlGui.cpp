/*
 * Projects a world point through the world and overlay cameras in each late frame and moves the
 * element there, keeping its own z. The cameras are taken from the run controller once, at start;
 * while either is missing the element stays put.
 */
#include "run/WyswietlGui.h"

#include "engine/core/Register.h"
#include "run/GuiProjection.h"
#include "run/Master.h"

void WyswietlGui::onStart() {
    trans = &transform();
    if (const Master* master = Master::instance.get()) {
        worldCamera = master->Kamera2d;
        guiCamera = master->KameraGui;
    }
}

void WyswietlGui::onEnable() {
    // Target is a copy, so a bonus position that changes while the element is shown appears only
    // at the next enable.
    if (const Master* master = Master::instance.get()) Target = master->PozSuperJump;
}

void WyswietlGui::onLateFrame() {
    if (!worldCamera || !guiCamera) return;
    sky::Vec3 point = Target;
    if (!NieNaSmoku) {
        const Master* master = Master::instance.get();
        const sky::Transform* dragon = master ? master->Player.get() : nullptr;
        if (!dragon) return;
        point = dragon->position() + sky::Vec3{0, 50, 0};
    }
    const sky::Vec3 p = gui::overlayPoint(*worldCamera, *guiCamera, point);
    transform().setPosition({p.x, p.y, transform().position().z});
}

SKY_COMPONENT(WyswietlGui) {
    t.field("NieNaSmoku", &WyswietlGui::NieNaSmoku);
}
