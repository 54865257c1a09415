// A foot soldier: what the spawn plan and the enemy detector use.
// stand-in: the foot soldier's behaviour states 3 to 7, death and payout
#pragma once

#include "engine/core/Core.h"

class Wykrywacz;

class Wrog : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // its transform, cached at creation; the detector follows it
    int StateId = 0;                 // the current behaviour state; 0 after it is enabled
    sky::Ref<Wykrywacz> WykrSkr;     // its detector

    // Stores the state.
    void State(int id);

    void onCreate() override;
    void onEnable() override;
    void onDespawned() override;
};
