// The coin sound's pitch rule, shared by every coin that sounds (placed coins and tokens, screen
// coins): each coin sounds a little higher than the last, wrapping from 1.2 back to 0.7.
#pragma once

inline void advanceCoinPitch(float& pitch) {
    if (pitch < 1.2f)
        pitch += 0.1f;
    else
        pitch = 0.7f;
}
