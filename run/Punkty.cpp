/*
 * The object is switched off before the puff is spawned, so it vanishes even when Master or pool
 * "P" is absent and no puff appears.
 */
#include "run/Punkty.h"

#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"

void Punkty::onTriggerEnter(sky::Collider& other) {
    const int layer = other.object().layer();
    if (layer != 12 && layer != 10) return;
    object().setActive(false);
    const Master* master = Master::instance.get();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (master && pool) pool->spawn(master->PartikleSnow, transform().position());
}

SKY_COMPONENT(Punkty) {}
