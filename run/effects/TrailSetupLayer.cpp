/*
 * Gives both trails the same layer and order; it reads the fields directly, with no fallback to a
 * component on the object, so an unset trail is skipped.
 */
#include "run/effects/TrailSetupLayer.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"

void TrailSetupLayer::onCreate() {
    effects::sortOnto(TrailSkr.get(), Layer, id);
    effects::sortOnto(SmokeTrail.get(), Layer, id);
}

SKY_COMPONENT(TrailSetupLayer) {
    t.field("TrailSkr", &TrailSetupLayer::TrailSkr)
        .field("SmokeTrail", &TrailSetupLayer::SmokeTrail)
        .field("Layer", &TrailSetupLayer::Layer)
        .field("id", &TrailSetupLayer::id);
}
