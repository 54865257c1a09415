// The key D switches an interface object on and off (a developer key).
#pragma once

#include "engine/core/Core.h"

class WylUI : public sky::Component {
public:
    sky::Ref<sky::Transform> UI;

    void onFrame() override;
};
