/*
 * Queues input events and applies them once per frame. The injection functions only append to the
 * queue; beginFrame() plays it back in order into the single static State, which the getters read.
 * Held flags carry over from frame to frame, while the down and up flags, the wheel and the delta
 * describe one frame. The device poller lives in a static of its own, outside State.
 */
#include "engine/input/Input.h"

#include <array>
#include <cctype>

namespace sky {
namespace {
struct QueuedEvent {
    enum Kind { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease, Wheel, ReleaseAll } kind;
    Vec2 position;
    // Key::Count fills this in events that concern no key; beginFrame() reads it for KeyPress and
    // KeyRelease only.
    Key key;
    float amount = 0;
};

struct State {
    std::vector<QueuedEvent> queue;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    bool mouseHeld = false;  // the button or touch, apart from the space bar
    Vec2 pointer{};
    Vec2 delta{};
    float wheel = 0;
    bool anyDown = false;
    std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
};

State& s() {
    static State st;
    return st;
}
std::function<void()>& poller() {
    static std::function<void()> p;
    return p;
}
// Does no range check: the arrays have Key::Count entries, so callers test k < Key::Count first.
size_t idx(Key k) {
    return static_cast<size_t>(k);
}

// The order must match enum Key, since keyFromName() casts the index found here back to a Key. The
// assert below compares the lengths only, so two swapped names would still compile.
const char* const kNames[] = {
    "Space", "Escape", "Backspace", "Return", "Tab", "Left", "Right", "Up",  "Down", "A",  "B",  "C",
    "D",     "E",      "F",         "G",      "H",   "I",    "J",     "K",   "L",    "M",  "N",  "O",
    "P",     "Q",      "R",         "S",      "T",   "U",    "V",     "W",   "X",    "Y",  "Z",  "0",
    "1",     "2",      "3",         "4",      "5",   "6",    "7",     "8",   "9",    "F1", "F2", "F3",
    "F4",    "F5",     "F6",        "F7",     "F8",  "F9",   "F10",   "F11", "F12"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

Key keyFromName(std::string_view name) {
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        std::string_view n = kNames[i];
        // Equal lengths make it valid to index both strings with j below.
        if (n.size() != name.size()) continue;
        bool same = true;
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // casts.
        for (size_t j = 0; j < n.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(n[j])) ==
                   std::tolower(static_cast<unsigned char>(name[j]));
        if (same) return static_cast<Key>(i);
    }
    return Key::Count;
}

const char* keyName(Key k) {
    return k < Key::Count ? kNames[idx(k)] : "?";
}

bool Input::pointerDown() {
    return s().pointerDown;
}
bool Input::pointerHeld() {
    return s().pointerHeld;
}
bool Input::pointerUp() {
    return s().pointerUp;
}
Vec2 Input::pointerPosition() {
    return s().pointer;
}
Vec2 Input::pointerDelta() {
    return s().delta;
}
float Input::wheel() {
    return s().wheel;
}
bool Input::keyDown(Key k) {
    // Key::Count, which keyFromName() returns for an unknown name, reads as not down instead of
    // indexing past the array.
    return k < Key::Count && s().down[idx(k)];
}
bool Input::keyHeld(Key k) {
    return k < Key::Count && s().held[idx(k)];
}
bool Input::keyUp(Key k) {
    return k < Key::Count && s().up[idx(k)];
}
bool Input::backDown() {
    return keyDown(Key::Escape) || keyDown(Key::Backspace);
}
bool Input::anyKeyDown() {
    return s().anyDown;
}

void Input::pressPointer(Vec2 p) {
    s().queue.push_back({QueuedEvent::PointerPress, p, Key::Count});
}
void Input::movePointer(Vec2 p) {
    s().queue.push_back({QueuedEvent::PointerMove, p, Key::Count});
}
void Input::releasePointer(Vec2 p) {
    s().queue.push_back({QueuedEvent::PointerRelease, p, Key::Count});
}
void Input::pressKey(Key k) {
    // Keys out of range are dropped here, which lets beginFrame() index its arrays unchecked.
    if (k < Key::Count) s().queue.push_back({QueuedEvent::KeyPress, {}, k});
}
void Input::releaseKey(Key k) {
    if (k < Key::Count) s().queue.push_back({QueuedEvent::KeyRelease, {}, k});
}
void Input::scrollWheel(float notches) {
    s().queue.push_back({QueuedEvent::Wheel, {}, Key::Count, notches});
}
void Input::releaseAll() {
    s().queue.push_back({QueuedEvent::ReleaseAll, {}, Key::Count});
}
void Input::setDevicePoller(std::function<void()> poll) {
    poller() = std::move(poll);
}

void Input::beginFrame() {
    // The poller runs before the queue is read, so the events it injects count for this frame.
    if (poller()) poller()();
    auto& st = s();
    // Cleared once per frame and not per event, so that a later event cannot erase an edge set by
    // an earlier one.
    st.pointerDown = st.pointerUp = st.anyDown = false;
    st.down.fill(false);
    st.up.fill(false);
    st.wheel = 0;
    // The delta is the net movement: 10 pixels right and 10 back in one frame give 0.
    const Vec2 before = st.pointer;
    // Several events of one frame are applied in order: a press and release between two frames
    // still gives a down and an up in the same frame.
    for (auto& e : st.queue) {
        switch (e.kind) {
            case QueuedEvent::PointerPress:
                st.pointer = e.position;
                st.mouseHeld = true;
                break;
            case QueuedEvent::PointerMove:
                st.pointer = e.position;
                break;
            case QueuedEvent::PointerRelease:
                st.pointer = e.position;
                st.mouseHeld = false;
                break;
            case QueuedEvent::KeyPress:
                // A press of a key already held, such as a keyboard repeat, is not a new down.
                if (!st.held[idx(e.key)]) st.down[idx(e.key)] = st.anyDown = true;
                st.held[idx(e.key)] = true;
                break;
            case QueuedEvent::KeyRelease:
                // Likewise, a release without a press before it gives no up.
                if (st.held[idx(e.key)]) st.up[idx(e.key)] = true;
                st.held[idx(e.key)] = false;
                break;
            case QueuedEvent::Wheel:
                st.wheel += e.amount;
                break;
            case QueuedEvent::ReleaseAll:
                st.mouseHeld = false;
                // Only keys that were held report an up. The pointer needs no case here, as the
                // code after the switch sees that both of its sources are gone.
                for (size_t k = 0; k < st.held.size(); ++k)
                    if (st.held[k]) st.up[k] = true;
                st.held.fill(false);
                break;
        }
        // Worked out after every event, so a quick tap sets both edges. Mouse and space bar share
        // one finger: pressing Space while the button is held gives no second down, and lifting
        // the button while Space is held gives no up.
        bool nowHeld = st.mouseHeld || st.held[idx(Key::Space)];
        if (nowHeld && !st.pointerHeld) st.pointerDown = true;
        if (!nowHeld && st.pointerHeld) st.pointerUp = true;
        st.pointerHeld = nowHeld;
    }
    st.delta = st.pointer - before;
    st.queue.clear();
}

// Events still in the queue are dropped too, so nothing injected before the reset shows up after
// it.
void Input::reset() {
    auto keep = std::move(poller());
    s() = State{};
    poller() = std::move(keep);
}

}  // namespace sky
