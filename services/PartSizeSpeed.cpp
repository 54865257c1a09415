/*
 * Copies Master's PartDymKol, PartSize and PartSpeed to the particle system at each enable; Dym
 * wins over a system found on the same object.
 */
#include "services/PartSizeSpeed.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void PartSizeSpeed::onEnable() {
    const Master* master = Master::instance.get();
    sky::ParticleSystem* particles = Dym ? Dym.get() : getComponent<sky::ParticleSystem>();
    if (!master || !particles) return;
    particles->setStartColor(master->PartDymKol);
    particles->setStartSize(master->PartSize);
    particles->setStartSpeed(master->PartSpeed);
}

SKY_COMPONENT(PartSizeSpeed) {
    t.field("Dym", &PartSizeSpeed::Dym);
}
