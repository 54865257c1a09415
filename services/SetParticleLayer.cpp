/*
 * Resolves the layer name to its number once, at creation, and stores it with the order within
 * that layer; later changes to either field are not picked up here.
 */
#include "services/SetParticleLayer.h"

#include "engine/core/Register.h"
#include "services/SortingLayers.h"

void SetParticleLayer::onCreate() {
    sky::ParticleSystem* particles = Partikle ? Partikle.get() : getComponent<sky::ParticleSystem>();
    if (!particles) return;
    particles->sortingLayer = sortinglayers::id(sortingLayerName);
    particles->sortingOrder = Layer;
}

SKY_COMPONENT(SetParticleLayer) {
    t.field("Partikle", &SetParticleLayer::Partikle)
        .field("sortingLayerName", &SetParticleLayer::sortingLayerName)
        .field("Layer", &SetParticleLayer::Layer);
}
