/*
 * Wraps the lookups that props repeat: pool "P", Master and the dragon are fetched anew on each
 * call, so no pointer is kept between calls. When one is absent, the helpers fall back to nullptr
 * or zero instead of failing. Callers therefore have to check the objects they get back, though
 * setVelocity accepts nullptr.
 */
#include "run/PropSpawn.h"

#include "dragon/Kulka.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"

namespace props {

sky::SceneObject* spawnP(const sky::Template* t, sky::Vec3 at, const char* who) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool) {
        sky::logWarning(who, ": no pool \"P\" to spawn from");
        return nullptr;
    }
    // A null template ends here without a log; `who` is named just for a missing pool.
    if (!t) return nullptr;
    return pool->spawn(*t, at);
}

sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at, const char* who) {
    return spawnP(t ? t.get() : nullptr, at, who);
}

void despawnP(sky::SceneObject& o) {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&o);
    else
        o.setActive(false);
}

void despawnP(sky::SceneObject& o, float delay) {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P")) pool->despawn(&o, delay);
}

// Without a Master this is 0, for which throwFactor gives 2.5, so their product is still 0.
float oldVel() {
    const Master* m = Master::instance.get();
    return m ? m->OldVel : 0;
}

sky::Rigidbody* dragonBody() {
    Kulka* dragon = Kulka::instance.get();
    return dragon ? dragon->Rig.get() : nullptr;
}

sky::Vec2 dragonVelocity() {
    const sky::Rigidbody* body = dragonBody();
    return body ? body->velocity() : sky::Vec2{0, 0};
}

void setVelocity(sky::SceneObject* o, sky::Vec2 v, float spin) {
    if (!o) return;
    if (sky::Rigidbody* body = o->getComponent<sky::Rigidbody>()) {
        body->setVelocity(v);
        body->setAngularVelocity(spin);
    }
}

float pitch(float lo, float hi) {
    return sky::Random::range(lo, hi);
}

}  // namespace props
