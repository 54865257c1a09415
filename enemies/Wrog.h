// A foot soldier; only partly built so far: what the spawn plan and the enemy detector use. Its
// behaviour states, death and payout come with the enemies.
#pragma once

#include "engine/core/Core.h"

class Wykrywacz;

class Wrog : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // its transform, cached at creation; the detector follows it
    int StateId = 0;                 // the current behaviour state; 0 after it is enabled
    sky::Ref<Wykrywacz> WykrSkr;     // its detector

    // Stores the state; the behaviour routines of states 3 to 7 come with the enemies.
    void State(int id);

    void onCreate() override;
    void onEnable() override;
    void onDespawned() override;
};
