// The pass marker of a terrain piece: switches itself off once the dragon has passed it. It looks
// after every frame while a dragon exists; no physics.
#pragma once

#include "engine/core/Core.h"

class Wykr_NewL : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // own transform, taken at creation

    void onCreate() override;
    void onEnable() override;

    sky::Routine Wykrywaj();
    // Switches the marker's object off, which ends the watch.
    void Wykryto();
};
