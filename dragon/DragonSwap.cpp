/*
 * Replaces the dragon in a fixed order: create the new one, check it, point the camera and the run
 * at it, carry the speed over, and destroy the old one last. Nothing is redirected until the new
 * object proves to have a Kulka, so a failed swap leaves the run and the camera on the old dragon.
 */
#include "dragon/DragonSwap.h"

#include <cmath>

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"

namespace dragonswap {

Kulka* currentDragon() {
    Kulka* dragon = Kulka::instance.get();
    // Destruction can be pending while a reference still resolves, so both sources are tested for
    // it.
    if (dragon && !dragon->destroying()) return dragon;
    const Master* master = Master::instance.get();
    Kulka* current = master ? master->PlayerSkr.get() : nullptr;
    return current && !current->destroying() ? current : nullptr;
}

Kulka* swap(const sky::Template& form, const Options& options) {
    // Looked up before the new dragon is created, since afterwards the registered instance may be
    // the new one.
    Kulka* old = currentDragon();
    if (!old) {
        sky::log("DragonSwap: no dragon to replace with ", form.path());
        return nullptr;
    }
    Master* master = Master::instance.get();
    const sky::Transform& oldPose = old->transform();
    const sky::Vec3 at = master && master->Player ? master->Player->position() : oldPose.position();
    sky::Engine& engine = sky::Engine::current();
    sky::SceneObject* o = engine.instantiate(form, at, oldPose.rotation());
    Kulka* dragon = o ? o->getComponent<Kulka>() : nullptr;
    if (!dragon) {
        sky::logError("DragonSwap: ", form.path(), " has no Kulka; the dragon stays");
        if (o) sky::destroy(o);
        return nullptr;
    }
    if (options.growIn) {
        o->transform().setLocalScale({0.1f, 0.1f, 0.1f});
        sky::Tweens::defaultEase = sky::Ease::OutElastic;
        sky::Tweens::scale(o->transform(), {1, 1, 1}, 0.9f);
    }
    Camera_T* camera = Camera_T::instance.get();
    if (camera) camera->target = &o->transform();
    if (master) {
        master->Player = &o->transform();
        master->PlayerSkr = dragon;
    }
    if (options.growIn) dragon->JestemPoerUp = true;
    const sky::Rigidbody* oldBody = old->Rig.get();
    const sky::Vec2 v = oldBody ? oldBody->velocity() : sky::Vec2{};
    // The absolute value keeps the new dragon flying forwards: with the default factors, an old
    // velocity of (-100, 50) becomes (300, 150).
    if (sky::Rigidbody* body = dragon->Rig.get())
        body->setVelocity({options.speedX * std::abs(v.x), options.speedY * v.y});
    if (camera && options.fanfare) camera->AddOfsetX = 0.1f;
    // The old dragon holds the list of its tail segments, so they are destroyed through it first;
    // entries already gone are skipped.
    for (const sky::Ref<KulaOgon>& segment : old->WagonLista)
        if (segment) sky::destroy(&segment->object());
    sky::destroy(&old->object());
    if (options.fanfare) {
        if (AudioManager* sound = AudioManager::instance.get()) sound->Audio4FromString("M_arh1", 1, 1);
        if (camera) camera->ZoomInG = 20;
    }
    return dragon;
}

}  // namespace dragonswap
