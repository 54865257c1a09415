#include "engine/input/Input.h"

#include <array>

namespace sky {
namespace {
struct Event {
    enum Kind { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease } kind;
    Vec2 position;
    Key key;
};

struct State {
    std::vector<Event> queue;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    bool spaceFinger = false;  // the space bar holds the finger down too
    Vec2 pointer{};
    std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
};

State& s() {
    static State st;
    return st;
}
size_t idx(Key k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::pointerDown() { return s().pointerDown; }
bool Input::pointerHeld() { return s().pointerHeld; }
bool Input::pointerUp() { return s().pointerUp; }
Vec2 Input::pointerPosition() { return s().pointer; }
bool Input::keyDown(Key k) { return s().down[idx(k)]; }
bool Input::keyHeld(Key k) { return s().held[idx(k)]; }
bool Input::keyUp(Key k) { return s().up[idx(k)]; }
bool Input::backDown() { return keyDown(Key::Escape) || keyDown(Key::Backspace); }

void Input::pressPointer(Vec2 p) { s().queue.push_back({Event::PointerPress, p, Key::Count}); }
void Input::movePointer(Vec2 p) { s().queue.push_back({Event::PointerMove, p, Key::Count}); }
void Input::releasePointer(Vec2 p) { s().queue.push_back({Event::PointerRelease, p, Key::Count}); }
void Input::pressKey(Key k) { s().queue.push_back({Event::KeyPress, {}, k}); }
void Input::releaseKey(Key k) { s().queue.push_back({Event::KeyRelease, {}, k}); }

void Input::beginFrame() {
    auto& st = s();
    st.pointerDown = st.pointerUp = false;
    st.down.fill(false);
    st.up.fill(false);
    bool mouseHeld = st.pointerHeld && !st.spaceFinger;
    for (auto& e : st.queue) {
        switch (e.kind) {
            case Event::PointerPress:
                st.pointer = e.position;
                if (!st.pointerHeld) st.pointerDown = true;
                mouseHeld = true;
                break;
            case Event::PointerMove: st.pointer = e.position; break;
            case Event::PointerRelease:
                st.pointer = e.position;
                mouseHeld = false;
                break;
            case Event::KeyPress:
                if (!st.held[idx(e.key)]) st.down[idx(e.key)] = true;
                st.held[idx(e.key)] = true;
                break;
            case Event::KeyRelease:
                if (st.held[idx(e.key)]) st.up[idx(e.key)] = true;
                st.held[idx(e.key)] = false;
                break;
        }
        bool nowHeld = mouseHeld || st.held[idx(Key::Space)];
        if (nowHeld && !st.pointerHeld) st.pointerDown = true;
        if (!nowHeld && st.pointerHeld) st.pointerUp = true;
        st.pointerHeld = nowHeld;
    }
    st.spaceFinger = st.held[idx(Key::Space)] && !mouseHeld;
    st.queue.clear();
}

void Input::reset() { s() = State{}; }

}  // namespace sky
