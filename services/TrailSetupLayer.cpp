/*
 * Gives both trails the same layer and order at creation, skipping one that is not set. The field
 * id is the order within the layer, while sortinglayers::id looks up the layer's number.
 */
#include "services/TrailSetupLayer.h"

#include "engine/core/Register.h"
#include "services/SortingLayers.h"

void TrailSetupLayer::onCreate() {
    for (sky::Trail* trail :
         {static_cast<sky::Trail*>(TrailSkr.get()), static_cast<sky::Trail*>(SmokeTrail.get())}) {
        if (!trail) continue;
        trail->sortingOrder = id;
        trail->sortingLayer = sortinglayers::id(Layer);
    }
}

SKY_COMPONENT(TrailSetupLayer) {
    t.field("TrailSkr", &TrailSetupLayer::TrailSkr)
        .field("SmokeTrail", &TrailSetupLayer::SmokeTrail)
        .field("Layer", &TrailSetupLayer::Layer)
        .field("id", &TrailSetupLayer::id);
}
