// A warning marker over its object: each time it is enabled, the marker moves offsetY above it.
#pragma once

#include "engine/core/Core.h"

class Woring : public sky::Component {
public:
    float offsetY = 20;
    sky::Ref<sky::Transform> Wykrzyki;  // the marker

    void onEnable() override;
};
