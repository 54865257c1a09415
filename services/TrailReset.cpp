/*
 * At each spawn, drops the trail left from the object's previous use, then turns emission on.
 */
#include "services/TrailReset.h"

#include "engine/core/Register.h"

void TrailReset::onSpawned() {
    sky::SmoothTrail* trail = Trailsss ? Trailsss.get() : getComponent<sky::SmoothTrail>();
    if (!trail) return;
    trail->clear();
    trail->setEmitting(true);
}

SKY_COMPONENT(TrailReset) {
    t.field("Trailsss", &TrailReset::Trailsss);
}
