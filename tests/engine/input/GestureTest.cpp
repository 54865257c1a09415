// The finger's state and its gestures from injected events.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"

using namespace sky;

namespace {

struct InputFixture : ::testing::Test {
    InputFixture() {
        cfg.loadMainScene = false;
        // The engine is made in the body, not as a plain member, because loadMainScene has to be
        // false before the constructor reads the settings.
        engine = std::make_unique<Engine>(cfg);
    }
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
};

TEST_F(InputFixture, PointerDownHeldUpOnTheirFrames) {
    Input::pressPointer({100, 200});
    // An injected event shows in the state after the next step. pointerDown and pointerUp mark the
    // frame of the change, while pointerHeld stays true from press to release.
    engine->step();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 200));
    engine->step();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    Input::releasePointer({110, 200});
    engine->step();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    // The space bar is the finger too; Backspace is a back key.
    Input::pressKey(Key::Space);
    Input::pressKey(Key::Backspace);
    engine->step();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::backDown());
    Input::releaseKey(Key::Space);
    engine->step();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_TRUE(Input::keyHeld(Key::Backspace));
    // backDown belongs to the frame of the press, so it is false again although Backspace is still
    // held.
    EXPECT_FALSE(Input::backDown());
    EXPECT_EQ(keyFromName("escape"), Key::Escape);
    EXPECT_EQ(keyFromName("7"), Key::Num7);
}

struct Counter {
    int starts = 0, ups = 0, swipes = 0, ends = 0;
    Gesture lastSwipe;
};

TEST_F(InputFixture, SwipeReachesEverySubscriberOnce) {
    Counter a, b;
    for (Counter* c : {&a, &b}) {
        // The counter's address serves as the key, which keeps the subscriptions of a and b apart
        // on the same event.
        Gestures::touchStart().add(EventKey{c, {}}, [c](const Gesture&) { ++c->starts; });
        Gestures::touchUp().add(EventKey{c, {}}, [c](const Gesture&) { ++c->ups; });
        Gestures::swipe().add(EventKey{c, {}}, [c](const Gesture& g) {
            ++c->swipes;
            c->lastSwipe = g;
        });
        Gestures::swipeEnd().add(EventKey{c, {}}, [c](const Gesture&) { ++c->ends; });
    }
    Input::pressPointer({100, 300});
    engine->step();
    Input::movePointer({300, 310});
    engine->step();
    Input::releasePointer({300, 310});
    // The steps after the release would expose a swipe or touch up that is raised more than once.
    engine->step(3);
    for (Counter* c : {&a, &b}) {
        EXPECT_EQ(c->starts, 1);
        EXPECT_EQ(c->swipes, 1);
        EXPECT_EQ(c->ends, 1);
        EXPECT_EQ(c->ups, 1);
        EXPECT_EQ(c->lastSwipe.swipe, SwipeDirection::Right);
        // The finger moved 200 across and 10 down, so the length is the root of 40100, about
        // 200.25.
        EXPECT_NEAR(c->lastSwipe.swipeLength, std::sqrt(200.0f * 200 + 100), 1e-3f);
        EXPECT_EQ(c->lastSwipe.swipeVector, Vec2(200, -10));  // y up
    }
    // A tap (press and release in one frame) is a touch start and a touch up, no swipe; a small
    // wobble is no swipe either.
    Input::pressPointer({50, 50});
    Input::releasePointer({50, 50});
    engine->step();
    Input::pressPointer({50, 50});
    engine->step();
    Input::movePointer({55, 52});
    engine->step();
    Input::releasePointer({55, 52});
    engine->step();
    // The swipe, the tap and the wobble each add one start and one up. The wobble of 5 by 2 is too
    // short to raise the swipe count above 1.
    EXPECT_EQ(a.starts, 3);
    EXPECT_EQ(a.ups, 3);
    EXPECT_EQ(a.swipes, 1);
}

TEST_F(InputFixture, SwipeDirectionsAndRepeatedSubscription) {
    struct Case {
        Vec2 from, to;
        SwipeDirection dir;
    } cases[] = {{{500, 300}, {200, 320}, SwipeDirection::Left},
                 {{500, 300}, {520, 100}, SwipeDirection::Up},  // screen y runs down
                 {{500, 300}, {480, 600}, SwipeDirection::Down},
                 {{500, 300}, {800, 300}, SwipeDirection::Right}};
    int calls = 0;
    SwipeDirection seen = SwipeDirection::None;
    auto handler = [&](const Gesture& g) {
        ++calls;
        seen = g.swipe;
    };
    Gestures::swipe().add(EventKey{&calls, {}}, handler);
    Gestures::swipe().add(EventKey{&calls, {}}, handler);  // added twice: called twice
    for (auto& c : cases) {
        // Reset for each swipe, so that 2 means one swipe delivered to both subscriptions and not
        // a total over the cases.
        calls = 0;
        Input::pressPointer(c.from);
        engine->step();
        Input::movePointer(c.to);
        engine->step();
        Input::releasePointer(c.to);
        engine->step();
        EXPECT_EQ(seen, c.dir);
        EXPECT_EQ(calls, 2);
    }
    Gestures::swipe().remove(EventKey{&calls, {}});
    // The handler was added twice under one key, and one remove takes away one of the two entries.
    EXPECT_EQ(Gestures::swipe().count(), 1u);
}

}  // namespace
