/*
 * Gives the particle system the run controller's current PartKol and PartSize at each enable, so a
 * spawner must set both beforehand.
 */
#include "services/PartDym.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void PartDym::onEnable() {
    const Master* master = Master::instance.get();
    sky::ParticleSystem* particles = Part ? Part.get() : getComponent<sky::ParticleSystem>();
    if (!master || !particles) return;
    particles->setStartColor(master->PartKol);
    particles->setStartSize(master->PartSize);
}

SKY_COMPONENT(PartDym) {
    t.field("Part", &PartDym::Part);
}
