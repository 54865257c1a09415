// The state of the player's inputs for the current frame: the pointer (mouse button, touch or the
// space bar all count as the one finger), keys, and the back key. Devices (the window) and tests feed
// events in; the state is advanced once per frame in the input step.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

// Keys by name as the game and tests use them; SDL key names map onto these.
enum class Key { Space, Escape, Backspace, Return, Left, Right, Up, Down, A, D, S, W, P, R, T, F1, F2, F3, Count };

class Input {
public:
    // The finger: down this frame, held, released this frame, and where (screen pixels, y down).
    static bool pointerDown();
    static bool pointerHeld();
    static bool pointerUp();
    static Vec2 pointerPosition();

    static bool keyDown(Key k);
    static bool keyHeld(Key k);
    static bool keyUp(Key k);
    // The back key (Escape or Backspace) went down this frame.
    static bool backDown();

    // Event injection, from the window or from tests; takes effect in the next input step.
    static void pressPointer(Vec2 screenPosition);
    static void movePointer(Vec2 screenPosition);
    static void releasePointer(Vec2 screenPosition);
    static void pressKey(Key k);
    static void releaseKey(Key k);

    // Frame step 1: applies the queued events to this frame's state.
    static void beginFrame();
    // Forgets everything (a new engine starts with no finger down).
    static void reset();
};

}  // namespace sky
