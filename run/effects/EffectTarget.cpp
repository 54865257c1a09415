/*
 * Both helpers accept null, so callers can pass on the result of target() unchecked.
 */
#include "run/effects/EffectTarget.h"

#include "engine/fx/Trail.h"
#include "services/SortingLayers.h"

namespace effects {

void restart(sky::Trail* trail) {
    if (!trail) return;
    // Old points go before emission resumes, so new ones do not join them.
    trail->clear();
    trail->setEmitting(true);
}

void sortOnto(sky::Renderer* renderer, const std::string& layerName, int order) {
    if (!renderer) return;
    renderer->sortingLayer = sortinglayers::id(layerName);
    renderer->sortingOrder = order;
}

}  // namespace effects
