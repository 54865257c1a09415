/*
 * Takes both cameras from Master on enable, then places the element at the projection of
 * TargetVector in each late frame, keeping its own z; it does not move while either camera is
 * absent.
 */
#include "run/Gui_cr.h"

#include "engine/core/Register.h"
#include "run/GuiProjection.h"
#include "run/Master.h"

void Gui_cr::onEnable() {
    trans = &transform();
    if (const Master* master = Master::instance.get()) {
        worldCamera = master->Kamera2d;
        guiCamera = master->KameraGui;
    }
}

void Gui_cr::onLateFrame() {
    if (!worldCamera || !guiCamera) return;
    const sky::Vec3 p = gui::overlayPoint(*worldCamera, *guiCamera, TargetVector);
    transform().setPosition({p.x, p.y, transform().position().z});
}

SKY_COMPONENT(Gui_cr) {
    t.field("TargetVector", &Gui_cr::TargetVector);
}
