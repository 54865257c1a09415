/*
 * Switches the bird's detector off when the flight starts and returns the bird to the pool, or
 * just deactivates it when pool "P" does not exist.
 */
#include "enemies/Ptak.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Wykrywacz.h"

void Ptak::Run() {
    if (Wykrywacz* w = WykrSkr.get()) w->object().setActive(false);
}

void Ptak::Zabij() {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

void Ptak::onStart() {
    trans = &transform();
}

SKY_COMPONENT(Ptak) {
    t.field("WykrSkr", &Ptak::WykrSkr).method("Run", &Ptak::Run).method("Zabij", &Ptak::Zabij);
}
