/*
 * Applies the shared PartKol colour and the start size on enable, leaving the start speed alone.
 */
#include "run/effects/PartDym.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"
#include "run/effects/ParticleSettings.h"

void PartDym::onEnable() {
    ParticleSettings::take(effects::target(*this, Part), {&ParticleSettings::PartKol, true});
}

SKY_COMPONENT(PartDym) {
    t.field("Part", &PartDym::Part);
}
