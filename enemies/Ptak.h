// A bird rider: what the spawn plan, the enemy detector and the dragon's bite use.
// stand-in: the bird rider's climb and flight, and its death's sounds, payout, combo, explosion and corpse
#pragma once

#include "engine/core/Core.h"

class Wykrywacz;

class Ptak : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // its transform, cached when it starts
    sky::Ref<Wykrywacz> WykrSkr;     // its detector

    // The detector fired: the detector goes off.
    void Run();
    // Eaten by the dragon: the bird goes back to pool "P".
    void Zabij();

    void onStart() override;
};
