/*
 * Sets both flags, so size and speed come along with the smoke colour; later writes do not reach
 * this instance.
 */
#include "run/effects/PartSizeSpeed.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"
#include "run/effects/ParticleSettings.h"

void PartSizeSpeed::onEnable() {
    ParticleSettings::take(effects::target(*this, Dym), {&ParticleSettings::PartDymKol, true, true});
}

SKY_COMPONENT(PartSizeSpeed) {
    t.field("Dym", &PartSizeSpeed::Dym);
}
