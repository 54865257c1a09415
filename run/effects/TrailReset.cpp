/*
 * Clears and restarts the trail on each spawn, falling back to the object's own trail.
 */
#include "run/effects/TrailReset.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"

void TrailReset::onSpawned() {
    effects::restart(effects::target(*this, Trailsss));
}

SKY_COMPONENT(TrailReset) {
    t.field("Trailsss", &TrailReset::Trailsss);
}
