/*
 * Takes only the start colour from Master, PartDymKol, at each enable; the particle system's size
 * and speed stay as they were.
 */
#include "services/PartikleKolor.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void PartikleKolor::onEnable() {
    const Master* master = Master::instance.get();
    sky::ParticleSystem* particles = Dym ? Dym.get() : getComponent<sky::ParticleSystem>();
    if (!master || !particles) return;
    particles->setStartColor(master->PartDymKol);
}

SKY_COMPONENT(PartikleKolor) {
    t.field("Dym", &PartikleKolor::Dym);
}
