/*
 * Names the smoke colour alone; the size and speed flags stay false, so those start values are not
 * touched.
 */
#include "run/effects/PartikleKolor.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"
#include "run/effects/ParticleSettings.h"

void PartikleKolor::onEnable() {
    ParticleSettings::take(effects::target(*this, Dym), {&ParticleSettings::PartDymKol});
}

SKY_COMPONENT(PartikleKolor) {
    t.field("Dym", &PartikleKolor::Dym);
}
