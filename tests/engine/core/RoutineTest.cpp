/*
 * Drives routines of one component through each kind of wait and each way of ending. A routine
 * runs at once up to its first co_await; afterwards the engine's frames resume it when its wait is
 * over. Walker's routines append a word after each wait, so the list of steps shows how far they
 * came. Handles tell whether a routine is still running, including after its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/core/Scheduler.h"

using namespace sky;

namespace {
struct Walker : Component {
    std::vector<std::string> steps;
    Routine timed() {
        steps.push_back("begin");
        co_await Wait{0.5};
        steps.push_back("scaled");
        co_await WaitReal{0.5};
        steps.push_back("real");
        co_await NextFrame{};
        steps.push_back("frame");
        co_await EndOfFrame{};
        steps.push_back("end-of-frame");
        co_await NextPhysicsStep{};
        steps.push_back("physics");
    }
    Routine child() {
        co_await Wait{0.2};
        steps.push_back("child");
    }
    Routine parent() {
        // The parent is held here until the child's last line has run, so "child" comes before
        // "parent".
        co_await child();
        steps.push_back("parent");
    }
    Routine forever() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("tick");
        }
    }
    // The condition reads the flag through the pointer each time it is tested, so the int must
    // outlive the routine.
    Routine waitsOnThings(AsyncOp op, int* flag) {
        co_await WaitAsync{op};
        steps.push_back("async");
        co_await WaitUntil{[flag] { return *flag == 1; }};
        steps.push_back("until");
    }
    Routine stopsItself() {
        steps.push_back("a");
        // Stopping does not cut off the code that is running: it goes on to the next co_await and
        // is not resumed from there.
        stopAllRoutines();
        co_await NextFrame{};
        steps.push_back("never");
    }
};
}  // namespace

SKY_COMPONENT(Walker) {}

struct RoutineTest : ::testing::Test {
    RoutineTest() { cfg.loadMainScene = false; }
    EngineConfig cfg;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenFollowsEachWait) {
    Engine e(cfg);
    auto* w = e.createObject("W")->addComponent<Walker>();
    RoutineHandle h = w->startRoutine(w->timed());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.running());
    // At half speed, 0.9 s of frames is 0.45 s of game time, short of the 0.5 s wait; 1.05 s is
    // 0.525 s and passes it.
    Time::setTimeScale(0.5f);  // 0.5 s of game time takes a second of frames
    e.advance(0.9);
    EXPECT_EQ(w->steps.size(), 1u);
    e.advance(0.15);
    EXPECT_EQ(w->steps.back(), "scaled");
    Time::setTimeScale(0);  // real-time waits go on while the game is frozen
    e.advance(0.55);
    // The frozen frames may also carry the routine past its next wait, so the check reads the
    // third entry rather than the last.
    ASSERT_GE(w->steps.size(), 3u);
    EXPECT_EQ(w->steps[2], "real");
    Time::setTimeScale(1);
    // Two frames are enough for the frame, end-of-frame and physics waits still left; after the
    // last one the body ends and so does the handle's running state.
    e.step(2);
    EXPECT_EQ(w->steps.back(), "physics");
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    Engine e(cfg);
    auto* w = e.createObject("W")->addComponent<Walker>();
    w->startRoutine(w->parent());
    e.advance(0.25);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, WaitsForAsynchronousWorkAndConditions) {
    Engine e(cfg);
    auto* w = e.createObject("W")->addComponent<Walker>();
    auto op = std::make_shared<AsyncState>();
    int flag = 0;
    w->startRoutine(w->waitsOnThings(op, &flag));
    e.step(3);
    // Neither wait may be passed early: the routine is held by the operation first, and once that
    // is done, by the flag, which is still 0.
    EXPECT_TRUE(w->steps.empty());
    op->done = true;
    e.step();
    EXPECT_EQ(w->steps, (std::vector<std::string>{"async"}));
    flag = 1;
    e.step();
    EXPECT_EQ(w->steps.back(), "until");
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
    Engine e(cfg);
    SceneObject* o = e.createObject("W");
    auto* w = o->addComponent<Walker>();
    w->startRoutine(w->forever());
    e.step(2);
    w->setEnabled(false);
    e.step(2);
    // Two ticks before disabling and two after make 4. Reactivating the object does not bring the
    // routine back, so three more frames add nothing.
    EXPECT_EQ(w->steps.size(), 4u);  // a disabled component keeps its routines
    o->setActive(false);
    o->setActive(true);
    e.step(3);
    EXPECT_EQ(w->steps.size(), 4u);  // deactivation stopped it for good
}

TEST_F(RoutineTest, StopsByHandleAllAtOnceAndFromInside) {
    Engine e(cfg);
    auto* w = e.createObject("W")->addComponent<Walker>();
    RoutineHandle a = w->startRoutine(w->forever());
    RoutineHandle b = w->startRoutine(w->forever());
    e.step();
    w->stopRoutine(a);
    e.step();
    // Both routines tick in the first frame, only the second one in the next: 2 + 1 = 3. Stopping
    // one by its handle leaves the other running.
    EXPECT_EQ(w->steps.size(), 3u);
    EXPECT_TRUE(b.running());
    w->stopAllRoutines();
    e.step();
    EXPECT_EQ(w->steps.size(), 3u);
    w->steps.clear();
    RoutineHandle c = w->startRoutine(w->stopsItself());
    e.step(2);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(c.running());
}

TEST_F(RoutineTest, RoutinesDieWithTheirObjectAndDoNotStartOnInactiveOnes) {
    Engine e(cfg);
    SceneObject* o = e.createObject("W");
    auto* w = o->addComponent<Walker>();
    RoutineHandle h = w->startRoutine(w->forever());
    e.destroy(o);
    e.step(2);
    // The handle can still be asked after the object is gone, and the scheduler must hold no trace
    // of the routine.
    EXPECT_FALSE(h.running());
    EXPECT_EQ(e.scheduler().count(), 0u);

    SceneObject* off = e.createObject("Off");
    auto* w2 = off->addComponent<Walker>();
    off->setActive(false);
    // Starting on an inactive object gives a handle that is not running, so callers can see that
    // nothing was started.
    EXPECT_FALSE(w2->startRoutine(w2->forever()).running());
}
