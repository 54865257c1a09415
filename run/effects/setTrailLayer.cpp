/*
 * Uses the values the fields hold at start; despite its name, SortingLayer is passed as the order
 * within the layer called LayerName.
 */
#include "run/effects/setTrailLayer.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"

void setTrailLayer::onStart() {
    effects::sortOnto(effects::target(*this, Trail), LayerName, SortingLayer);
}

SKY_COMPONENT(setTrailLayer) {
    t.field("Trail", &setTrailLayer::Trail)
        .field("LayerName", &setTrailLayer::LayerName)
        .field("SortingLayer", &setTrailLayer::SortingLayer);
}
