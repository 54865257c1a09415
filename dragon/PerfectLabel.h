// The perfect-jump label's own behaviour (on "Prefab/JumpBonus", pool "GUI"): it stands on the screen
// overlay over the place of the perfect group and goes back to its pool after `life` seconds.
#pragma once

#include "engine/core/Core.h"

class PerfectLabel : public sky::Component {
public:
    float life = 1.2f;  // seconds it is shown
    float rise = 40;    // overlay units it stands above the group

    void onSpawned() override;

private:
    sky::Routine fade();
};
