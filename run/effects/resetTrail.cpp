/*
 * Works on spawn and not on creation, because a pooled object is created once but used many times.
 */
#include "run/effects/resetTrail.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"

void resetTrail::onSpawned() {
    effects::restart(effects::target(*this, SmokeTrail));
}

SKY_COMPONENT(resetTrail) {
    t.field("SmokeTrail", &resetTrail::SmokeTrail);
}
