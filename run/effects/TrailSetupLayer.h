#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/fx/Trail.h"

// Puts its trails on a sorting layer and order once, when it is created.
class TrailSetupLayer : public sky::Component {
public:
    sky::Ref<sky::SmoothTrail> TrailSkr;   // may be none
    sky::Ref<sky::SmokeTrail> SmokeTrail;  // may be none
    std::string Layer = "Plan2";           // sorting layer name
    int id = 10;                           // sorting order

    void onCreate() override;
};
