/*
 * Turns the per-frame pointer state of Input into touch and swipe events for one finger. update()
 * compares that state with the stored finger and calls press(), moveTo() or release(), which
 * change the finger and raise the events. It has to run after Input::beginFrame() of the same
 * frame, because the down and up flags last one frame.
 */
#include "engine/input/Gestures.h"

#include "engine/input/Input.h"

namespace sky {
namespace {
struct Finger {
    bool down = false;
    bool swiping = false;
    Vec2 start, last;
    float time = 0;
};

struct State {
    Event<const Gesture&> touchStart, touchUp, swipe, swipeEnd;
    Finger finger;
    float threshold = 15;
};
State& s() {
    static State st;
    return st;
}

Gesture make(const Finger& f, Vec2 position) {
    Gesture g;
    g.position = position;
    g.startPosition = f.start;
    // Measured from f.last, so moveTo() must raise its event before it stores the new position.
    g.deltaPosition = position - f.last;
    g.swipeLength = Vec2::distance(f.start, position);
    g.swipeVector = {position.x - f.start.x, f.start.y - position.y};
    g.swipe = f.swiping ? Gestures::classify(f.start, position) : SwipeDirection::None;
    g.actionTime = f.time;
    return g;
}

void press(Vec2 at) {
    Finger& f = s().finger;
    f = Finger{};
    f.down = true;
    f.start = f.last = at;
    s().touchStart.raise(make(f, at));
}

void moveTo(Vec2 at) {
    Finger& f = s().finger;
    if (at == f.last) return;
    // Once set, swiping stays on until release, even if the finger returns to its start. With the
    // threshold at 15, a move to 12 pixels raises nothing, and one to 16 raises swipe in the same
    // call.
    if (!f.swiping && Vec2::distance(f.start, at) >= s().threshold) f.swiping = true;
    if (f.swiping) s().swipe.raise(make(f, at));
    f.last = at;
}

void release(Vec2 at) {
    Finger& f = s().finger;
    // The last movement is handled first, so a jump past the threshold in the release frame still
    // counts as a swipe. It also leaves last equal to `at`, so swipeEnd and touchUp carry a zero
    // delta.
    moveTo(at);
    // The events are built from a copy, and the finger is already cleared when the handlers run.
    Finger done = f;
    f = Finger{};
    if (done.swiping) s().swipeEnd.raise(make(done, at));
    s().touchUp.raise(make(done, at));
}
}  // namespace

Event<const Gesture&>& Gestures::touchStart() {
    return s().touchStart;
}
Event<const Gesture&>& Gestures::touchUp() {
    return s().touchUp;
}
Event<const Gesture&>& Gestures::swipe() {
    return s().swipe;
}
Event<const Gesture&>& Gestures::swipeEnd() {
    return s().swipeEnd;
}
float Gestures::swipeThreshold() {
    return s().threshold;
}
void Gestures::setSwipeThreshold(float pixels) {
    s().threshold = std::max(1.0f, pixels);
}

SwipeDirection Gestures::classify(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    if (d.x == 0 && d.y == 0) return SwipeDirection::None;
    // A tie goes to the horizontal axis: (10, 10) is Right.
    if (std::abs(d.x) >= std::abs(d.y)) return d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return d.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;  // screen y grows downwards
}

void Gestures::update(float realDelta) {
    Finger& f = s().finger;
    const Vec2 at = Input::pointerPosition();
    const bool down = Input::pointerDown(), up = Input::pointerUp(), held = Input::pointerHeld();
    // Time is added before a press is handled, so a new touch starts at 0.
    if (f.down) f.time += realDelta;
    if (down && up) {
        // Both in one frame: a tap (press then release), or a release followed by a new press.
        if (held) {
            if (f.down) release(at);
            press(at);
        } else {
            // For a tap that fell between two frames, touchStart and touchUp are both raised here,
            // at the same position.
            if (!f.down) press(at);
            release(at);
        }
        return;
    }
    if (down) {
        // A finger still down is released first, so its touchUp comes before the next touchStart.
        if (f.down) release(at);
        press(at);
        return;
    }
    if (up) {
        if (f.down) release(at);
        return;
    }
    if (f.down && held)
        moveTo(at);
    else if (f.down && !held)
        release(at);  // the finger went away without an up (input reset)
}

void Gestures::reset() {
    auto& st = s();
    st.touchStart.clear();
    st.touchUp.clear();
    st.swipe.clear();
    st.swipeEnd.clear();
    // The swipe threshold is kept.
    st.finger = Finger{};
}

}  // namespace sky
