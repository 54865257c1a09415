#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/fx/Trail.h"

// Puts a trail on a sorting layer and order once, when it starts.
class setTrailLayer : public sky::Component {
public:
    sky::Ref<sky::Trail> Trail;  // none: the trail on this object
    std::string LayerName;       // sorting layer name
    int SortingLayer = 0;        // sorting order

    void onStart() override;
};
