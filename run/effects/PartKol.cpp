/*
 * Reads the shared colour and size at enable time, so a spawner must write them before it spawns.
 */
#include "run/effects/PartKol.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"
#include "run/effects/ParticleSettings.h"

void PartKol::onEnable() {
    ParticleSettings::take(effects::target(*this, Partikle), {&ParticleSettings::PartKol, true});
}

SKY_COMPONENT(PartKol) {
    t.field("Partikle", &PartKol::Partikle);
}
