// Shows a button 2 seconds of real time after it is enabled, so it appears even while the game
// stands still.
#pragma once

#include "engine/core/Core.h"

class DealyShow : public sky::Component {
public:
    sky::Ref<sky::SceneObject> noBtn;  // the button
    float delayTime = 0;               // real seconds since start-up when it was enabled

    void onEnable() override;
    void onFrame() override;

private:
    bool armed_ = false;  // enabled at least once; an enable at real time 0 still counts
};
