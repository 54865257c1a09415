/*
 * Runs tweens on a live engine, one fixed frame of 1/60 s at a time, and checks the values they
 * write, the frame on which they end and the calls they make. Targets are registered properties of
 * a small test component, transforms, or a plain callback. A duration turns into a frame count, so
 * 0.5 s is 30 frames, and many checks stop one frame short of the end and then take the last step.
 * The easing curves are tested first as pure functions, without an engine. The fixture makes
 * Linear the default ease, which lets the tests work out values in mid-tween by simple proportion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"
#include "engine/core/Register.h"

using namespace sky;

namespace {

// A component with the kinds of properties the game tweens by name.
struct Dial : Component {
    float level = 0;
    int coins = 0;
    // Keeps the values in the order they were set, so a test can check the steps on the way and
    // not just the final count.
    std::vector<int> coinWrites;
    Color tint{1, 1, 1, 1};
    float slowMo = 1;
    int done = 0;
    int lastArg = 0;

    float getLevel() const { return level; }
    void setLevel(float v) { level = v; }
    int getCoins() const { return coins; }
    void setCoins(int v) {
        coins = v;
        coinWrites.push_back(v);
    }
    Color getTint() const { return tint; }
    void setTint(Color c) { tint = c; }
    // As the run controller's slow motion does: the time scale and the physics step follow.
    float getSlowMo() const { return slowMo; }
    // Writes through to the global clock, so tweening this property changes the speed of scaled
    // tweens, including the one doing the writing. The physics step shrinks in proportion: 0.5
    // gives 0.02 * 0.5 = 0.01.
    void setSlowMo(float v) {
        slowMo = v;
        Time::setTimeScale(v);
        Time::setFixedDeltaTime(0.02f * v);
    }
    void Done(int arg) {
        ++done;
        lastArg = arg;
    }
};

// Tweens and completion calls find members by these strings, not by the C++ names. The tint, for
// example, is reached as "KolorAlfa", so changing a string here means changing the tests that use
// it.
SKY_COMPONENT(Dial) {
    t.property("Level", &Dial::getLevel, &Dial::setLevel)
        .property("CoinCount", &Dial::getCoins, &Dial::setCoins)
        .property("KolorAlfa", &Dial::getTint, &Dial::setTint)
        .property("SlowMo", &Dial::getSlowMo, &Dial::setSlowMo)
        .method("Done", &Dial::Done);
}

class TweenTest : public ::testing::Test {
protected:
    // The default ease is a static shared by the whole process. The destructor sets it to OutQuad
    // again so that Linear does not leak into tests outside this fixture.
    TweenTest() : engine(config()) { Tweens::defaultEase = Ease::Linear; }
    ~TweenTest() override { Tweens::defaultEase = Ease::OutQuad; }
    // Static because the constructor calls it to build the engine member, before the fixture is
    // complete.
    static EngineConfig config() {
        EngineConfig c;
        c.loadMainScene = false;
        return c;
    }
    // The pointer is good only while its scene object lives; tests that destroy the object must
    // not read through it afterwards.
    Dial* dial(const char* name = "Dial", SceneObject* parent = nullptr) {
        return engine.createObject(name, parent)->addComponent<Dial>();
    }
    Engine engine;
};

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number up to Spring, so a new curve is covered only if it is placed before
    // Spring.
    for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(ease(e, 0), 0) << easeName(e);
        // Punch is the one curve that returns to its start, hence 0 instead of 1.
        EXPECT_FLOAT_EQ(ease(e, 1), e == Ease::Punch ? 0 : 1) << easeName(e);
        EXPECT_FLOAT_EQ(ease(e, -1), ease(e, 0)) << easeName(e) << " clamps below";
        EXPECT_FLOAT_EQ(ease(e, 2), ease(e, 1)) << easeName(e) << " clamps above";
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease e;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.5f, 0.5f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.08769750f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-5) << easeName(c.e) << " at " << c.t;
}

TEST(EaseTest, OvershootingCurvesAndThePunch) {
    // Highest value over 101 evenly spaced samples. A result above 1 means the curve passes its
    // target before settling.
    auto peak = [](Ease e) {
        float m = -10;
        for (int i = 0; i <= 100; ++i) m = std::max(m, ease(e, i / 100.0f));
        return m;
    };
    EXPECT_GT(peak(Ease::OutBack), 1.05f);
    EXPECT_GT(peak(Ease::OutElastic), 1.05f);
    EXPECT_GT(peak(Ease::Spring), 1.05f);
    // A punch swings out early and has nearly died away well before the end.
    EXPECT_GT(peak(Ease::Punch), 0.5f);
    EXPECT_LT(std::abs(ease(Ease::Punch, 0.8f)), 0.01f);
    EXPECT_EQ(easeFromName("easeInOutQuart"), Ease::InOutQuart);
    EXPECT_EQ(easeFromName("EASEOUTELASTIC"), Ease::OutElastic);
    EXPECT_FALSE(easeFromName("wobbly").has_value());
}

TEST_F(TweenTest, NamedPropertyEndsOnTheRightFrameOnEitherClock) {
    // On the scaled clock a scale of 0.5 makes each frame worth 1/120 s, so the tween needs 60
    // frames. On real time the scale drops out and it takes 30, even at scale 0.
    struct Case {
        float timeScale;
        bool realTime;
        int frames;  // frames of 1/60 s until a half-second tween ends
    } cases[] = {{1, false, 30}, {0.5f, false, 60}, {0, true, 30}, {0.25f, true, 30}};
    for (const Case& c : cases) {
        // A new component for each case, so that the level starts from 0 and not from the 10 left
        // by the case before.
        Dial* d = dial();
        Time::setTimeScale(c.timeScale);
        TweenHandle h = Tweens::property(*d, "Level", 10.0f, 0.5f).realTime(c.realTime);
        engine.step(c.frames - 1);
        EXPECT_LT(d->level, 10.0f) << "scale " << c.timeScale;
        EXPECT_TRUE(h.alive());
        engine.step(1);
        EXPECT_FLOAT_EQ(d->level, 10.0f) << "scale " << c.timeScale;
        EXPECT_TRUE(h.completed());
        EXPECT_FALSE(h.alive());
    }
}

TEST_F(TweenTest, ScaledTweenStandsStillWhileTheGameIsFrozen) {
    Dial* d = dial();
    Time::setTimeScale(0);
    TweenHandle h = Tweens::property(*d, "Level", 10.0f, 0.5f);
    // Frozen frames add no progress, so the full 30 frames are still needed once the scale is back
    // to 1.
    engine.step(120);
    EXPECT_FLOAT_EQ(d->level, 0);
    EXPECT_TRUE(h.alive());
    Time::setTimeScale(1);
    engine.step(30);
    EXPECT_FLOAT_EQ(d->level, 10);
}

TEST_F(TweenTest, SlowMotionThroughItsProperty) {
    Dial* d = dial();
    // The scaled clock slows the tween that slows it, so it takes longer than its half second.
    TweenHandle h = Tweens::property(*d, "SlowMo", 0.5f, 0.5f);
    // The clock rate falls from 1 towards 0.5 as the tween advances, which stretches the half
    // second to about 0.69 s, or some 42 frames. It is therefore still running at 30 and finished
    // by 90.
    engine.step(30);
    EXPECT_TRUE(h.alive());
    engine.step(60);
    EXPECT_FALSE(h.alive());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    // Back to normal speed on the real clock while the game stands still.
    d->setSlowMo(0.0001f);
    // On the scaled clock this would need 0.5 / 0.0001 = 5000 real seconds, so the way back has to
    // run on real time.
    Tweens::property(*d, "SlowMo", 1.0f, 0.5f).realTime();
    engine.step(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TweenTest, IntAndColourProperties) {
    Dial* d = dial();
    Tweens::property(*d, "CoinCount", 100, 1.0f).from(0);
    EXPECT_EQ(d->coins, 0);  // the start value shows at once
    engine.step(60);
    EXPECT_EQ(d->coins, 100);
    for (size_t i = 1; i < d->coinWrites.size(); ++i) EXPECT_GE(d->coinWrites[i], d->coinWrites[i - 1]);
    EXPECT_GT(d->coinWrites.size(), 50u);  // a write every frame

    d->tint = {1, 1, 1, 0.05f};
    // Given the scene object instead of the component, the call finds the property on the
    // component that has it. The exact comparison below requires the last frame to write the
    // target itself, not a value rounded near it.
    Tweens::property(d->object(), "KolorAlfa", Color{1, 0, 0, 0}, 0.25f);
    engine.step(15);
    EXPECT_EQ(d->tint, (Color{1, 0, 0, 0}));

    Log::clear();
    // An unknown property gives a handle that is not alive and a log line, so callers can go on
    // without a special case.
    EXPECT_FALSE(Tweens::property(*d, "Nope", 1.0f, 1.0f).alive());
    EXPECT_TRUE(Log::contains("has no property Nope"));
}

TEST_F(TweenTest, DefaultEaseIsTakenWhenTheTweenIsMade) {
    Dial* d = dial();
    Tweens::defaultEase = Ease::InQuad;
    TweenHandle h = Tweens::property(*d, "Level", 100.0f, 1.0f);
    Tweens::defaultEase = Ease::Linear;  // later changes do not reach a running tween
    // Halfway, InQuad gives 0.5 * 0.5 = 0.25 of 100.
    engine.step(30);
    EXPECT_NEAR(d->level, 25.0f, 0.01f);
    // Unlike the default, the handle does change a running tween. Elapsed time is kept, so at 45
    // of 60 frames the linear value is 75.
    h.ease(Ease::Linear);
    engine.step(15);
    EXPECT_NEAR(d->level, 75.0f, 0.01f);
}

TEST_F(TweenTest, CompletionRunsOnceByFunctionOrByName) {
    Dial* d = dial();
    Dial* other = dial("Other");
    int calls = 0;
    Tweens::property(*d, "Level", 1.0f, 0.1f).onComplete([&] { ++calls; });
    Tweens::property(*d, "Level", 1.0f, 0.1f).onComplete(*other, "Done", 7);
    // Both named calls land in the same frame, and the last argument seen is 9 because they run in
    // the order the tweens were made.
    Tweens::property(*d, "Level", 1.0f, 0.1f).onComplete(other->object(), "Done", 9);
    engine.step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->done, 2);
    EXPECT_EQ(other->lastArg, 9);

    // complete() jumps to the end and calls back once; killing afterwards, or twice, is harmless.
    TweenHandle h = Tweens::property(*d, "Level", 5.0f, 10.0f).onComplete([&] { ++calls; });
    // The first call writes the target and runs the callback, although ten seconds were asked for;
    // the three calls after it find a finished tween and do nothing.
    h.complete();
    h.complete();
    h.kill();
    h.kill();
    EXPECT_FLOAT_EQ(d->level, 5.0f);
    EXPECT_EQ(calls, 2);

    // A killed tween never calls back.
    TweenHandle k = Tweens::property(*d, "Level", 0.0f, 0.1f).onComplete([&] { ++calls; });
    k.kill();
    k.kill();
    engine.step(30);
    EXPECT_EQ(calls, 2);
    // A handle that was never given a tween accepts kill() and reports that it is not alive.
    TweenHandle never;
    never.kill();
    EXPECT_FALSE(never.alive());
}

TEST_F(TweenTest, LoopsAndPingPong) {
    Dial* d = dial();
    int calls = 0;
    // Three runs of 6 frames make 18, and the callback belongs to the end of the last run, not to
    // each one.
    Tweens::property(*d, "Level", 1.0f, 0.1f).loops(3).onComplete([&] { ++calls; });
    engine.step(17);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(d->level, 1.0f);  // in the third run, started again from 0
    engine.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(d->level, 1.0f);

    d->level = 0;
    // Each direction counts as one loop, so two loops are 6 frames up and 6 back. The tween
    // completes at its start value, with the callback run once.
    Tweens::property(*d, "Level", 1.0f, 0.1f).loops(2, LoopType::PingPong).onComplete([&] { ++calls; });
    engine.step(6);
    EXPECT_NEAR(d->level, 1.0f, 1e-4);
    engine.step(3);
    EXPECT_NEAR(d->level, 0.5f, 1e-4);  // on the way back
    engine.step(3);
    EXPECT_FLOAT_EQ(d->level, 0.0f);
    EXPECT_EQ(calls, 2);

    // A count of -1 repeats without end and so never completes; it has to be killed, and that does
    // not run the callback.
    TweenHandle forever = Tweens::property(*d, "Level", 1.0f, 0.1f).loops(-1).onComplete([&] { ++calls; });
    engine.step(600);
    EXPECT_TRUE(forever.alive());
    forever.kill();
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtTheEndOfTheDelay) {
    Transform& t = engine.createObject("Strip")->transform();
    // The delay takes 18 frames and the move 15. Six frames into the move the strip has covered
    // 6/15 of the way from 50 to 100, which is 70; starting from the old position 0 would give 40.
    TweenHandle h = Tweens::moveLocal(t, {100, 0, 0}, 0.25f).delay(0.3f);
    engine.step(6);
    t.setLocalPosition({50, 0, 0});  // moved while the tween still waits
    engine.step(12);
    EXPECT_FLOAT_EQ(t.localPosition().x, 50);
    engine.step(6);
    EXPECT_NEAR(t.localPosition().x, 70, 0.01);
    engine.step(9);
    EXPECT_FLOAT_EQ(t.localPosition().x, 100);
    EXPECT_FALSE(h.alive());

    // With a start value given, the delay still holds it back.
    Dial* d = dial();
    // The start value is written at once, but movement waits 30 frames and then takes 6, so the
    // tween is done at frame 36.
    Tweens::property(*d, "Level", 10.0f, 0.1f).from(5.0f).delay(0.5f);
    EXPECT_FLOAT_EQ(d->level, 5);
    engine.step(29);
    EXPECT_FLOAT_EQ(d->level, 5);
    engine.step(7);
    EXPECT_FLOAT_EQ(d->level, 10);
}

TEST_F(TweenTest, TransformTweensReachTheirTargets) {
    SceneObject* parent = engine.createObject("Parent");
    // The parent is off the origin so that world and local positions differ: move() aims at world
    // x 0, which is local x -10.
    parent->transform().setPosition({10, 0, 0});
    Transform& t = engine.createObject("Thing", parent)->transform();
    Tweens::move(t, {0, 20, 0}, 0.5f);
    Tweens::scale(t, {2, 2, 2}, 0.5f);
    Tweens::rotateLocal(t, {0, 0, 90}, 0.5f);
    engine.step(30);
    EXPECT_NEAR(t.position().y, 20, 1e-4);
    EXPECT_NEAR(t.position().x, 0, 1e-4);
    EXPECT_NEAR(t.localScale().x, 2, 1e-5);
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3);

    // A punch swings away and comes back; a shake jitters and ends where it began.
    t.setLocalScale({40, 40, 40});
    Tweens::punchScale(t, {10, 10, 10}, 1.0f);
    float furthest = 40;
    // Single steps are needed to catch the top of the swing, since the scale is back at 40 by the
    // last frame.
    for (int i = 0; i < 60; ++i) {
        engine.step(1);
        furthest = std::max(furthest, t.localScale().x);
    }
    EXPECT_GT(furthest, 45);
    EXPECT_FLOAT_EQ(t.localScale().x, 40);

    t.setLocalPosition({1, 2, 3});
    TweenHandle shake = Tweens::shakePosition(t, {5, 5, 0}, 0.5f);
    engine.step(10);
    EXPECT_NE(t.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(t.localPosition().x, 1, 5);
    engine.step(20);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(shake.completed());
}

TEST_F(TweenTest, ValueTweenFeedsItsCallback) {
    std::vector<float> seen;
    Tweens::value(10, 20, 0.1f, [&](float v) { seen.push_back(v); });
    engine.step(10);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 20);
    // The first call comes with the first frame, already past 10; the start value itself is not
    // passed to the callback.
    EXPECT_GT(seen.front(), 10);

    // With an owner it dies with the owner.
    Dial* owner = dial("Owner");
    int calls = 0;
    TweenHandle h = Tweens::value(
        0, 1, 1.0f, [&](float) { ++calls; }, owner);
    engine.step(2);
    destroy(&owner->object());
    // One step lets the destruction take effect before the count is taken.
    engine.step(1);
    const int before = calls;
    engine.step(10);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(h.alive());
}

TEST_F(TweenTest, KillingTheTweensOfAnObjectOrASubtree) {
    SceneObject* root = engine.createObject("Bin");
    SceneObject* child = engine.createObject("Segment", root);
    SceneObject* grandchild = engine.createObject("Rider", child);
    SceneObject* sleeping = engine.createObject("Sleeping", root);
    SceneObject* outside = engine.createObject("Camera");
    for (SceneObject* o : {root, child, grandchild, sleeping, outside})
        Tweens::moveLocal(o->transform(), {1, 1, 0}, 1);
    Dial* d = child->addComponent<Dial>();
    Tweens::property(*d, "Level", 1.0f, 1);
    // Deactivating an object leaves its tween in place, so the total is still 6: five moves and
    // one property. The child's own count is 2, its transform and its component, without the
    // grandchild's.
    sleeping->setActive(false);
    EXPECT_EQ(Tweens::count(), 6);
    EXPECT_EQ(Tweens::countOf(*child), 2);

    // The four are one on the root, two on the child and one on the grandchild. By default
    // killTree() also reaches inactive objects, which is why the next call finds the sleeping one.
    EXPECT_EQ(Tweens::killTree(*root, false), 4);  // the inactive branch is left alone
    EXPECT_EQ(Tweens::countOf(*sleeping), 1);
    EXPECT_EQ(Tweens::killTree(*root), 1);
    EXPECT_EQ(Tweens::count(), 1);
    EXPECT_EQ(Tweens::killAll(*outside), 1);
    EXPECT_EQ(Tweens::killAll(*outside), 0);
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    SceneObject* o = engine.createObject("Popup");
    Dial* d = o->addComponent<Dial>();
    int calls = 0;
    TweenHandle a = Tweens::scale(o->transform(), {2, 2, 2}, 1).onComplete([&] { ++calls; });
    TweenHandle b = Tweens::property(*d, "Level", 1.0f, 1).onComplete([&] { ++calls; });
    engine.step(5);
    destroy(o);
    engine.step(1);
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(Tweens::count(), 0);
    engine.step(120);
    EXPECT_EQ(calls, 0);
    // Handles may outlive their tweens: killing or completing one after its target has gone does
    // nothing and runs no callback.
    a.kill();
    b.complete();
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    Dial* d = dial();
    TweenHandle second;
    TweenHandle victim = Tweens::property(*d, "Level", 50.0f, 10);
    // The callback runs while the engine is updating tweens, so the update must cope with one
    // tween being removed and another added under it. The new tween reads 10 as its start and
    // needs 6 further frames to reach 0.
    Tweens::property(*d, "CoinCount", 10, 0.1f).onComplete([&] {
        victim.kill();
        second = Tweens::property(*d, "CoinCount", 0, 0.1f);
    });
    engine.step(6);
    EXPECT_FALSE(victim.alive());
    EXPECT_TRUE(second.alive());
    engine.step(6);
    EXPECT_EQ(d->coins, 0);
}
