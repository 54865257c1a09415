/*
 * Runs small scenes through a component's life: creation, enabling, start, frames, disabling and
 * destruction, then messages, delayed calls, events and lookups. Most tests attach a Probe, change
 * the object or component, step the engine and compare the journal that the Probe's callbacks
 * wrote. That journal is shared by all probes and outlives each engine, so the fixture empties it
 * before every test. Changes to activity take effect at once, while starts and destruction wait
 * for a frame, which is why the place of each step() matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Probe.h"

using namespace sky;

namespace {
struct LifecycleTest : ::testing::Test {
    LifecycleTest() {
        Probe::journal().clear();
        // The tests build their own objects, so no scene is loaded from content.
        cfg.loadMainScene = false;
    }
    EngineConfig cfg;
};

// Deactivates its own object from inside a callback.
struct SelfDisabler : Component {
    // This changes the activity of the object while the engine is still waking its components, the
    // case the wake-up must notice midway.
    void onEnable() override { object().setActive(false); }
};

// Notes the state it reads inside each of its callbacks, in a journal that outlives it; on creation
// it may switch on a component that comes after it on the same object.
struct LifeWatch : Component {
    // Points to a list owned by the test, because the last entry is written during destruction and
    // read when the component no longer exists. While it is null, nothing is noted.
    std::vector<std::pair<std::string, Life>>* journal = nullptr;
    Component* switchOn = nullptr;
    void note(const char* what) {
        // The state is read at the moment of the call, so each entry shows what code inside that
        // callback would see.
        if (journal) journal->emplace_back(what, life());
    }
    void onCreate() override {
        note("create");
        // Runs after the note and in the middle of the object's wake-up, when the later component
        // has not had its own creation yet.
        if (switchOn) switchOn->setEnabled(true);
    }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
}  // namespace

// Each change moves a component one state on and runs the callback of that step; one switched off
// and on again before its start still starts once.
TEST_F(LifecycleTest, EachChangeMovesTheLifeCycleOneStateOn) {
    using Life = Component::Life;
    Engine e(cfg);
    SceneObject* o = e.createObject("Holder");
    // With the object inactive, adding the Probe runs no callback, so the table can start from the
    // New state.
    o->setActive(false);
    auto* p = o->addComponent<Probe>();
    p->setEnabled(false);
    // One row holds a change, the state expected after it and the exact callbacks it causes. Each
    // row goes on from the state the previous one left, so rows cannot be moved or dropped alone.
    // Before the start, switching off leads back to Created; after it, to Dormant, and switching
    // on from there goes straight to Running with no second start.
    struct Step {
        const char* what;
        std::function<void()> change;
        Life life;
        std::vector<std::string> calls;
    } steps[] = {
        {"added to an inactive object", [] {}, Life::New, {}},
        {"its object activated, itself off", [&] { o->setActive(true); }, Life::Created, {"probe.create"}},
        {"switched on", [&] { p->setEnabled(true); }, Life::Starting, {"probe.enable"}},
        {"switched off before its start", [&] { p->setEnabled(false); }, Life::Created, {"probe.disable"}},
        {"switched on again", [&] { p->setEnabled(true); }, Life::Starting, {"probe.enable"}},
        {"a frame", [&] { e.step(); }, Life::Running, {"probe.start"}},
        {"switched off", [&] { p->setEnabled(false); }, Life::Dormant, {"probe.disable"}},
        {"switched on", [&] { p->setEnabled(true); }, Life::Running, {"probe.enable"}},
        {"its object deactivated", [&] { o->setActive(false); }, Life::Dormant, {"probe.disable"}},
        {"its object activated", [&] { o->setActive(true); }, Life::Running, {"probe.enable"}},
        {"more frames", [&] { e.step(3); }, Life::Running, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Emptied before every change, so the list compared below holds only the callbacks of this
        // one step.
        Probe::journal().clear();
        s.change();
        EXPECT_EQ(p->life(), s.life);
        // A component counts as live in exactly two states: waiting for its start, or running.
        EXPECT_EQ(p->live(), s.life == Life::Starting || s.life == Life::Running);
        EXPECT_EQ(Probe::journal(), s.calls);
    }
    // The start and the first frame callback fall in the same frame, so that frame counts too: 1 +
    // 3 = 4.
    EXPECT_EQ(p->frames, 4);                          // the frame of its start and three more
    EXPECT_EQ(o->transform().life(), Life::Running);  // a transform has no creation or start of its own
}

// Inside each callback the component already reads the state that callback leads to, up to
// Destroyed; a component switched on by an earlier one's creation is still created before it is
// enabled.
TEST_F(LifecycleTest, CallbacksReadTheStateTheyLeadTo) {
    using Life = Component::Life;
    using Seen = std::vector<std::pair<std::string, Life>>;
    Engine e(cfg);
    SceneObject* o = e.createObject("Holder");
    // Inactive while the watchers are set up, so their journals are in place before the first
    // callback runs.
    o->setActive(false);
    // Declared after the engine, these lists are destroyed before it. The object therefore has to
    // be destroyed within the test, so that no watcher is left holding a pointer to a list that
    // has gone.
    Seen first, second;
    auto* a = o->addComponent<LifeWatch>();
    auto* b = o->addComponent<LifeWatch>();
    a->journal = &first;
    b->journal = &second;
    b->setEnabled(false);
    // The first component switches on the second from its own creation, before the second's turn
    // comes. The second must still see creation first, and each callback only once.
    a->switchOn = b;
    o->setActive(true);
    e.step();
    // Only asks for the destruction; the step that follows carries it out and produces the last
    // two entries.
    e.destroy(o);
    e.step();
    const Seen whole{{"create", Life::Created},
                     {"enable", Life::Starting},
                     {"start", Life::Running},
                     {"disable", Life::Dormant},
                     {"destroy", Life::Destroyed}};
    EXPECT_EQ(first, whole);
    EXPECT_EQ(second, whole);
}

TEST_F(LifecycleTest, CreateAndEnableRunAtOnceStartWaitsForTheFrame) {
    Engine e(cfg);
    SceneObject* o = e.createObject("A");
    auto* p = o->addComponent<Probe>();
    p->label = "a";  // set after the callbacks: the journal names it by the default
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"probe.create", "probe.enable"}));
    EXPECT_EQ(p->frames, 0);
    e.step();
    EXPECT_EQ(Probe::journal().back(), "a.start");
    EXPECT_EQ(p->frames, 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    Engine e(cfg);
    SceneObject* parent = e.createObject("Parent");
    parent->setActive(false);
    // The child itself is never switched off; it is inactive only through its parent. A component
    // added there waits, and not even a frame wakes it.
    SceneObject* child = e.createObject("Child", parent);
    child->addComponent<Probe>();
    e.step();
    EXPECT_TRUE(Probe::journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"probe.create", "probe.enable"}));
    // Switched off before any frame has passed, so the start is still owed and comes with the step
    // after the second activation.
    parent->setActive(false);
    EXPECT_EQ(Probe::journal().back(), "probe.disable");
    parent->setActive(true);
    e.step();
    // created once, enabled twice, started once
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"probe.create", "probe.enable", "probe.disable",
                                                          "probe.enable", "probe.start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadAbsentAfterwards) {
    Engine e(cfg);
    SceneObject* o = e.createObject("Doomed");
    // The label is set after creation and enabling, so only later entries carry the "c" prefix.
    e.createObject("Child", o)->addComponent<Probe>()->label = "c";
    Ref<SceneObject> ref(o);
    Ref<Probe> probe(o->children()[0]->getComponent<Probe>());
    // Lets the probe start first, so that the journal cleared next leaves only what the
    // destruction writes.
    e.step();
    Probe::journal().clear();
    e.destroy(o);
    e.destroy(o);  // twice is harmless
    // Until the next step the object still exists and its handle is valid; only destroying() shows
    // that it is on its way out. Afterwards handles to the object and to a component of its child
    // both read as absent, and the child is disabled before it is destroyed.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(o->destroying());
    e.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"c.disable", "c.destroy"}));
    EXPECT_EQ(e.find("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterADelayCountsScaledTime) {
    Engine e(cfg);
    Ref<SceneObject> o = e.createObject("Later");
    e.destroy(o.get(), 0.5f);
    // 0.45 s is short of the 0.5 s delay; with the next 0.1 s the total is 0.55 s, just past it.
    e.advance(0.45);
    EXPECT_TRUE(o);
    e.advance(0.1);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, ACallbackThatDeactivatesItsObjectStopsTheWakeUp) {
    Engine e(cfg);
    SceneObject* o = e.createObject("Flicker");
    o->setActive(false);
    // Added before the Probe so that it wakes first. Its onEnable deactivates the object, and the
    // Probe must then be neither created nor enabled, hence the empty journal.
    o->addComponent<SelfDisabler>();
    o->addComponent<Probe>();
    o->setActive(true);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(Probe::journal().empty());
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsFrameCallbacksOnly) {
    Engine e(cfg);
    auto* p = e.createObject("A")->addComponent<Probe>();
    e.step(2);
    p->setEnabled(false);
    e.step(3);
    // The three frames while disabled must not count, so the total stays at 2 and becomes 3 with
    // one frame after enabling. Frames are counted but not written to the journal, so the counter
    // is what shows this.
    EXPECT_EQ(p->frames, 2);
    EXPECT_EQ(Probe::journal().back(), "probe.disable");
    p->setEnabled(true);
    e.step();
    EXPECT_EQ(p->frames, 3);
}

TEST_F(LifecycleTest, MessagesReachEveryComponentThatHasTheMethod) {
    Engine e(cfg);
    SceneObject* o = e.createObject("A");
    auto* p1 = o->addComponent<Probe>();
    auto* p2 = o->addComponent<Probe>();
    o->sendMessage("Ping");
    o->sendMessage("NoSuchMethod");  // nobody listens: nothing happens
    o->sendMessage("Take", 7.9f);    // converted to the method's int
    EXPECT_EQ(p1->pings, 1);
    EXPECT_EQ(p2->pings, 1);
    EXPECT_EQ(p1->lastArg, 7);
    // An inactive object does not receive messages: the next Ping leaves the counter at 1.
    o->setActive(false);
    o->sendMessage("Ping");
    EXPECT_EQ(p1->pings, 1);
}

TEST_F(LifecycleTest, NativeMessagesArriveBetweenFrames) {
    Engine e(cfg);
    auto* p = e.createObject("Bridge")->addComponent<Probe>();
    // Queued messages carry their argument as text, and "42" reaches the int parameter of Take as
    // 42. Nothing is delivered before the step. The one for an unknown object is logged and does
    // not stop the other.
    e.queueNativeMessage("Bridge", "Take", "42");
    e.queueNativeMessage("Nobody", "Take", "1");
    EXPECT_EQ(p->lastArg, 0);
    e.step();
    EXPECT_EQ(p->lastArg, 42);
    EXPECT_TRUE(Log::contains("missing object Nobody"));
}

TEST_F(LifecycleTest, DelayedCallsFireWhileInactiveAndDieWithTheObject) {
    Engine e(cfg);
    SceneObject* o = e.createObject("A");
    auto* p = o->addComponent<Probe>();
    p->invoke("Ping", 0.5f);
    // Deactivation does not cancel a delayed call: at 0.4 s it is not due yet, at 0.6 s it has
    // fired on the inactive object.
    o->setActive(false);
    e.advance(0.4);
    EXPECT_EQ(p->pings, 0);
    e.advance(0.2);
    EXPECT_EQ(p->pings, 1);

    o->setActive(true);
    p->invoke("Ping", 0.2f);
    p->invoke("Ping", 0.3f);
    // Cancelling by name drops both waiting calls, so the counter stays at 1 after the time of
    // each has passed.
    p->cancelInvoke("Ping");
    e.advance(0.5);
    EXPECT_EQ(p->pings, 1);

    // First after 0.1 s, then every 0.1 s: within 0.35 s it fires at 0.1, 0.2 and 0.3, taking the
    // counter from 1 to 4. Stopping between two calls keeps rounding from changing the result.
    p->invokeRepeating("Ping", 0.1f, 0.1f);
    e.advance(0.35);
    EXPECT_EQ(p->pings, 4);
    e.destroy(o);
    e.advance(0.5);  // the calls went with the object
    // Each Ping also writes to the journal, so a call that outlived the object would come after
    // this entry.
    EXPECT_EQ(Probe::journal().back(), "probe.destroy");
}

// Handlers may remove themselves or others in the middle of a raise. Raising 5 calls both
// listeners, giving 105 and 205, and each leaves during its call without making the next one be
// skipped. Raising 6 then reaches only the lambda.
TEST_F(LifecycleTest, EventsTolerateHandlersLeavingWhileRaised) {
    Event<int> ev;
    std::vector<int> calls;
    struct Listener {
        Event<int>* ev;
        std::vector<int>* calls;
        int id;
        void On(int v) {
            calls->push_back(id * 100 + v);
            ev->remove(this, &Listener::On);
        }
    };
    Listener a{&ev, &calls, 1}, b{&ev, &calls, 2};
    ev.add(&a, &Listener::On);
    ev.add(&b, &Listener::On);
    // A lambda has no object and method to be identified by, so it gets an explicit key made from
    // an address. The same key is what removes such a handler later.
    ev.add(EventKey{&calls, {}}, [&](int v) { calls.push_back(v); });
    ev.raise(5);
    ev.raise(6);
    EXPECT_EQ(calls, (std::vector<int>{105, 205, 5, 6}));
    EXPECT_EQ(ev.count(), 1u);

    // A handler that removes a later one: the later one is not called any more.
    Event<> ev2;
    int laterCalls = 0;
    EventKey later{&laterCalls, {}};
    // It must be added before its target: handlers run in the order they were added, and it has to
    // act while the other is still waiting in the same raise.
    ev2.add(EventKey{&ev2, {}}, [&] { ev2.remove(later); });
    ev2.add(later, [&] { ++laterCalls; });
    ev2.raise();
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(LifecycleTest, AnEventSkipsASubscriberThatIsGone) {
    Engine e(cfg);
    Event<int> ev;
    SceneObject* o = e.createObject("L");
    auto* l = o->addComponent<Probe>();
    ev.add(l, &Probe::Take);
    ev.raise(3);
    EXPECT_EQ(l->lastArg, 3);
    e.destroy(o);
    e.step();
    ev.raise(4);  // the subscriber forgot to leave; nothing is called
    // The entry of the vanished subscriber still counts: raising skips it but does not take it
    // out.
    EXPECT_EQ(ev.count(), 1u);
}

TEST_F(LifecycleTest, FindsObjectsByNamePathAndType) {
    Engine e(cfg);
    SceneObject* root = e.createObject("Canvas");
    SceneObject* label = e.createObject("Coins", root);
    label->addComponent<Probe>();
    EXPECT_EQ(e.find("Coins"), label);
    EXPECT_EQ(e.find("Canvas/Coins"), label);
    EXPECT_EQ(e.findObjectOfType<Probe>(), label->getComponent<Probe>());
    // Lookups through the engine, by name or by type, pass over inactive objects. findChild on the
    // parent still returns them, so that is the way to reach an object that is switched off.
    label->setActive(false);
    EXPECT_EQ(e.find("Coins"), nullptr);  // only active objects are found
    EXPECT_EQ(root->findChild("Coins"), label);
    EXPECT_EQ(e.findObjectsOfType<Probe>().size(), 0u);
}
