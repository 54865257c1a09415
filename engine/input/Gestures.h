// Gestures of the one finger, from the same input as Input (mouse button, touch, space bar, injected
// events): touch start, touch up and swipes. Raised in the frame's gesture step; each event takes
// several subscribers (sky::Event), and a handler added twice is called twice.
//
// A swipe begins once the finger has moved `swipeThreshold` pixels from where it went down; from
// then on `swipe` is raised in every frame in which the finger moves, with the direction and length
// of the whole drag so far, and `swipeEnd` once when the finger lifts after swiping.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace sky {

enum class SwipeDirection { None, Left, Right, Up, Down };

struct Gesture {
    Vec2 position;       // screen pixels, y down
    Vec2 startPosition;  // where the finger went down
    Vec2 deltaPosition;  // movement since the previous gesture step
    SwipeDirection swipe = SwipeDirection::None;
    float swipeLength = 0;  // pixels from the start
    Vec2 swipeVector;       // from the start, screen pixels with y UP (right and up positive)
    float actionTime = 0;   // real seconds since the finger went down
};

class Gestures {
public:
    static Event<const Gesture&>& touchStart();
    static Event<const Gesture&>& touchUp();
    static Event<const Gesture&>& swipe();
    static Event<const Gesture&>& swipeEnd();

    static float swipeThreshold();
    static void setSwipeThreshold(float pixels);
    // The direction of a drag (screen pixels, y down): the larger axis wins; None when it is 0.
    static SwipeDirection classify(Vec2 fromScreen, Vec2 toScreen);

    // The frame's gesture step (the input module calls it).
    static void update(float realDelta);
    // Drops every subscriber and the finger's state (a new engine).
    static void reset();
};

}  // namespace sky
