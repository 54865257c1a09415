/*
 * Restarts the particles on each spawn, then schedules the timed return, even when there was no
 * particle system to restart.
 */
#include "run/effects/Partikle_Sp.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/effects/EffectTarget.h"

void Partikle_Sp::onSpawned() {
    if (sky::ParticleSystem* particles = effects::target(*this, Partikle)) {
        // Clearing first removes particles left from the previous use before the new burst plays.
        particles->clear();
        particles->play();
    }
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool || !pool->isSpawned(&object())) {
        sky::logWarning("Partikle_Sp: ", object().path(), " was not spawned from pool \"P\"; it stays");
        return;
    }
    pool->despawn(&object(), kLife);
}

SKY_COMPONENT(Partikle_Sp) {
    t.field("Partikle", &Partikle_Sp::Partikle);
}
