// Options for a headless game whose every frame is exactly one physics step (0.02 s of game time),
// so that a test counts physics steps by frames.
#pragma once

#include "engine/testing/HeadlessGame.h"

namespace testsupport {

inline sky::test::GameOptions onePhysicsStepPerFrame() {
    sky::test::GameOptions o;
    o.frameTime = 0.02;
    return o;
}

}  // namespace testsupport
