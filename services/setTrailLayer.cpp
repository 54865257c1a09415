/*
 * Sets the trail's layer and order once, at start. LayerName picks the layer; SortingLayer,
 * despite its name, is the order within it.
 */
#include "services/setTrailLayer.h"

#include "engine/core/Register.h"
#include "services/SortingLayers.h"

void setTrailLayer::onStart() {
    sky::Trail* trail = Trail ? Trail.get() : getComponent<sky::Trail>();
    if (!trail) return;
    trail->sortingLayer = sortinglayers::id(LayerName);
    trail->sortingOrder = SortingLayer;
}

SKY_COMPONENT(setTrailLayer) {
    t.field("Trail", &setTrailLayer::Trail)
        .field("LayerName", &setTrailLayer::LayerName)
        .field("SortingLayer", &setTrailLayer::SortingLayer);
}
