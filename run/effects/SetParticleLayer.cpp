/*
 * Sorts at creation and not on each spawn, so changing the fields afterwards does not move the
 * particles to another layer.
 */
#include "run/effects/SetParticleLayer.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"

void SetParticleLayer::onCreate() {
    effects::sortOnto(effects::target(*this, Partikle), sortingLayerName, Layer);
}

SKY_COMPONENT(SetParticleLayer) {
    t.field("Partikle", &SetParticleLayer::Partikle)
        .field("sortingLayerName", &SetParticleLayer::sortingLayerName)
        .field("Layer", &SetParticleLayer::Layer);
}
