/*
 * Sets colour and size from Master's shared PartKol and PartSize at each enable; with no Master
 * the particle system keeps its own values.
 */
#include "services/PartKol.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void PartKol::onEnable() {
    const Master* master = Master::instance.get();
    sky::ParticleSystem* particles = Partikle ? Partikle.get() : getComponent<sky::ParticleSystem>();
    if (!master || !particles) return;
    particles->setStartColor(master->PartKol);
    particles->setStartSize(master->PartSize);
}

SKY_COMPONENT(PartKol) {
    t.field("Partikle", &PartKol::Partikle);
}
