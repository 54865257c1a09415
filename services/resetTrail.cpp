/*
 * Clears the smoke trail before emission resumes, so a respawned object does not show its old
 * path.
 */
#include "services/resetTrail.h"

#include "engine/core/Register.h"

void resetTrail::onSpawned() {
    sky::SmokeTrail* trail = SmokeTrail ? SmokeTrail.get() : getComponent<sky::SmokeTrail>();
    if (!trail) return;
    trail->clear();
    trail->setEmitting(true);
}

SKY_COMPONENT(resetTrail) {
    t.field("SmokeTrail", &resetTrail::SmokeTrail);
}
