/*
 * Stores the real time of each enable, which restarts the two-second wait, and has onFrame switch
 * noBtn on once that wait is over.
 */
#include "run/DealyShow.h"

#include "engine/core/Register.h"

void DealyShow::onEnable() {
    if (noBtn) noBtn->setActive(false);
    delayTime = static_cast<float>(sky::Time::realtimeSinceStartup());
    armed_ = true;
}

void DealyShow::onFrame() {
    if (armed_ && sky::Time::realtimeSinceStartup() - delayTime >= 2 && noBtn) noBtn->setActive(true);
}

SKY_COMPONENT(DealyShow) {
    t.field("noBtn", &DealyShow::noBtn);
}
