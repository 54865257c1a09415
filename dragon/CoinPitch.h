// The coin sound's pitch rule, shared by every coin that sounds (placed coins and tokens, screen
// coins): each coin sounds a little higher than the last, wrapping from 1.2 back to 0.7. And the end
// of a coin that flew home to the dragon.
#pragma once

namespace sky {
class SceneObject;
}

// A homing coin has reached the dragon: it goes back to pool "P" (or off without one) with the
// coin sound on bank 2.
void coinHome(sky::SceneObject& coin);

inline void advanceCoinPitch(float& pitch) {
    if (pitch < 1.2f)
        pitch += 0.1f;
    else
        pitch = 0.7f;
}
