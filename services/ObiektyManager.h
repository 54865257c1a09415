// The object registry; only partly built so far: the text table and the distance from the dragon.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

class ObiektyManager : public sky::Component {
public:
    static sky::Ref<ObiektyManager> instance;

    std::vector<std::string> Teksty = std::vector<std::string>(200);  // the current text table

    // Straight-line distance in world units (all three axes) from `Pozycja` to the dragon; 500 while
    // there is no dragon, so far sounds stay quiet rather than silent.
    static float OdlegloscOdP(sky::Vec3 Pozycja);

    void onCreate() override;
};
