// A bird rider; only partly built so far: what the spawn plan and the enemy detector use. Its
// flight and death come with the enemies.
#pragma once

#include "engine/core/Core.h"

class Wykrywacz;

class Ptak : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // its transform, cached when it starts
    sky::Ref<Wykrywacz> WykrSkr;     // its detector

    // The detector fired: the detector goes off; the climb and flight come with the enemies.
    void Run();

    void onStart() override;
};
