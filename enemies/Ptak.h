// A bird rider: what the spawn plan and the enemy detector use.
// stand-in: the bird rider's climb, flight and death
#pragma once

#include "engine/core/Core.h"

class Wykrywacz;

class Ptak : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // its transform, cached when it starts
    sky::Ref<Wykrywacz> WykrSkr;     // its detector

    // The detector fired: the detector goes off.
    void Run();

    void onStart() override;
};
