/*
 * Borrows a bar from pool "GUI" for as long as the owner is enabled and projects the owner's
 * position from the world camera to the overlay each late frame. onCreate must run before
 * onEnable, which spawns the template loaded there. Without a pool or a bar, Target stays empty
 * and the later callbacks do nothing.
 */
#include "run/Prel.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/GuiProjection.h"
#include "run/Master.h"

void Prel::onCreate() {
    trans = &transform();
    if (const Master* master = Master::instance.get()) {
        worldCamera = master->Kamera2d;
        guiCamera = master->KameraGui;
    }
    PrelMini = sky::TemplateRef(sky::Engine::current().loadTemplate("Prefab/PrelMin"));
}

void Prel::onEnable() {
    sky::SpawnPool* pool = sky::PoolManager::get("GUI");
    if (!pool) {
        sky::logWarning("Prel: no pool GUI for the life bar of ", object().path());
        return;
    }
    sky::SceneObject* bar = pool->spawn(PrelMini, transform().position());
    if (!bar) return;
    bar->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    Target = &bar->transform();
    FillSprite = bar->getComponentInChildren<sky::UISprite>();
}

void Prel::onLateFrame() {
    if (Target && worldCamera && guiCamera)
        Target->setPosition(gui::overlayPoint(*worldCamera, *guiCamera, transform().position()));
}

void Prel::onDisable() {
    // A bar that is already inactive is not returned a second time.
    if (Target && Target->object().activeSelf())
        if (sky::SpawnPool* pool = sky::PoolManager::get("GUI")) pool->despawn(&Target->object());
    // Cleared so that onLateFrame cannot move a bar the pool may have given to another owner.
    Target = {};
}

void Prel::SetLife(float Life) {
    if (FillSprite) FillSprite->setFillAmount(Life);
}

SKY_COMPONENT(Prel) {
    t.field("FillSprite", &Prel::FillSprite).method("SetLife", &Prel::SetLife);
}
