/*
 * Borrows a marker from the pool in onEnable, moves it over the owner in onLateFrame and gives it
 * back in onDisable. Target ties the three together: it stays empty when any part of the set-up is
 * absent, and the other two then do nothing.
 */
#include "run/GuiPunkt.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/GuiProjection.h"
#include "run/Master.h"
#include "services/ObiektyManager.h"

void GuiPunkt::onEnable() {
    trans = &transform();
    const Master* master = Master::instance.get();
    if (!master) return;
    worldCamera = master->Kamera2d;
    guiCamera = master->KameraGui;
    const ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = sky::PoolManager::get("GUI");
    if (!registry || !pool) return;
    sky::SceneObject* marker = pool->spawn(registry->Wykrzyknik, {0, 0, 0});
    if (!marker) return;
    Target = &marker->transform();
    Target->setLocalScale({0.5f, 0.5f, 0.5f});
}

void GuiPunkt::onLateFrame() {
    if (!Target || !worldCamera || !guiCamera) return;
    const sky::Vec3 p = gui::overlayPoint(*worldCamera, *guiCamera, transform().position());
    // The marker keeps its own z, since the projection returns 0 there.
    Target->setPosition({p.x, p.y, Target->position().z});
}

void GuiPunkt::onDisable() {
    // An inactive marker is not handed back again.
    if (Target && Target->object().activeSelf())
        if (sky::SpawnPool* pool = sky::PoolManager::get("GUI")) pool->despawn(&Target->object());
    Target = {};
}

SKY_COMPONENT(GuiPunkt) {}
