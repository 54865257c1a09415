// The state of the player's inputs for the current frame: the pointer (mouse button, touch or the
// space bar all count as the one finger), keys, the back key and the wheel. Devices (the window's
// events) and tests feed events in; the state is advanced once per frame in the input step, so an
// event injected between frames is seen in the next frame, exactly like one from the window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

// Keys by name as the game and tests use them; SDL key names map onto these.
// clang-format off
enum class Key {
    Space, Escape, Backspace, Return, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "A", "Escape", "F1", "0"... (case-insensitive); Key::Count when unknown.
Key keyFromName(std::string_view name);
const char* keyName(Key k);

class Input {
public:
    // The finger: down this frame, held, released this frame, and where (screen pixels, y down).
    static bool pointerDown();
    static bool pointerHeld();
    static bool pointerUp();
    static Vec2 pointerPosition();
    // How far the pointer moved this frame (screen pixels, y down).
    static Vec2 pointerDelta();
    // Wheel notches this frame (positive: away from the user, scrolling up).
    static float wheel();

    static bool keyDown(Key k);
    static bool keyHeld(Key k);
    static bool keyUp(Key k);
    // The back key (Escape or Backspace) went down this frame.
    static bool backDown();
    // Any key went down this frame.
    static bool anyKeyDown();

    // Event injection, from the window or from tests; takes effect in the next input step.
    static void pressPointer(Vec2 screenPosition);
    static void movePointer(Vec2 screenPosition);
    static void releasePointer(Vec2 screenPosition);
    static void pressKey(Key k);
    static void releaseKey(Key k);
    static void scrollWheel(float notches);
    // Lets go of everything held (the window lost focus: no key or finger stays stuck down).
    static void releaseAll();

    // Frame step 1: reads the devices (when a window has set a poller) and applies the queued events
    // to this frame's state.
    static void beginFrame();
    // Forgets everything (a new engine starts with no finger down); the device poller stays.
    static void reset();
    // The window's event pump, called at the start of every input step.
    static void setDevicePoller(std::function<void()> poll);
};

}  // namespace sky
