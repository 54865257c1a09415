/*
 * Restarts the particle effect at each spawn and books the object's return to pool "P" with kLife
 * as the delay.
 */
#include "services/Partikle_Sp.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"

void Partikle_Sp::onSpawned() {
    if (sky::ParticleSystem* particles = Partikle ? Partikle.get() : getComponent<sky::ParticleSystem>()) {
        // Particles left from the object's previous use go before the new burst starts.
        particles->clear();
        particles->play();
    }
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!pool) {
        sky::logWarning("Partikle_Sp: no pool \"P\" to return ", object().path(), " to");
        return;
    }
    pool->despawn(&object(), kLife);
}

SKY_COMPONENT(Partikle_Sp) {
    t.field("Partikle", &Partikle_Sp::Partikle);
}
