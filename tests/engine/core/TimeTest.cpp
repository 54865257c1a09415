#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Probe.h"

using namespace sky;

namespace {
// Counts the physics steps the frame loop hands to modules.
int g_moduleSteps = 0;
struct StepCounter : Module {
    explicit StepCounter(Engine&) {}
    void onPhysicsStep(float) override { ++g_moduleSteps; }
};
SKY_MODULE(StepCounter, 50);

EngineConfig bare() {
    EngineConfig c;
    c.loadMainScene = false;
    return c;
}
}  // namespace

TEST(TimeTest, PhysicsStepsFollowTheScaledClock) {
    struct Case {
        float scale;
        float step;  // the game sets 0.02 x scale
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1, 0.02f, 60, 50},            // 50 steps a second at 60 frames a second
        {0.5f, 0.01f, 60, 50},         // slow motion: same rate in real time
        {0.0001f, 0.000002f, 60, 50},  // the game's pause: physics still ticks, almost frozen
        {0, 0.0f, 60, 0},              // a step of 0 runs nothing and never hangs
        {1, 0.0f, 60, 0},
    };
    for (const Case& c : cases) {
        Engine e(bare());
        auto* p = e.createObject("P")->addComponent<Probe>();
        Time::setTimeScale(c.scale);
        Time::setFixedDeltaTime(c.step);
        g_moduleSteps = 0;
        e.step(c.frames);
        EXPECT_NEAR(p->physicsSteps, c.expectedSteps, 1) << "scale " << c.scale;
        EXPECT_EQ(g_moduleSteps, p->physicsSteps);
    }
}

TEST(TimeTest, TimeScaleZeroFreezesScaledTimeOnly) {
    Engine e(bare());
    Time::setTimeScale(0);
    e.step(30);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-9);
    EXPECT_EQ(Time::frameCount(), 30u);
}

TEST(TimeTest, LongFramesAreCappedAtAThirdOfASecond) {
    Engine e(bare());
    e.frame(2.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
}

TEST(TimeTest, OneSeedGivesOneRun) {
    auto run = [](uint64_t seed) {
        EngineConfig c = bare();
        c.seed = seed;
        Engine e(c);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) draws.push_back(Random::range(0, 1000));
        return draws;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(TimeTest, RandomDrawsKeepTheirBounds) {
    Random::seed(3);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);  // the upper bound never comes out
        sawLow |= v == 2;
        float f = Random::range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_FALSE(Random::chance(0, 10));
    EXPECT_TRUE(Random::chance(10, 10));
}
