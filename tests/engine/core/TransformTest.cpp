/*
 * Checks parent and child poses, Euler angles and scalar math against values worked out by hand.
 * The pose tests use an Engine without a main scene and read positions straight after each change,
 * with no frame stepped between. The math tests need no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace sky;

static void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildrenFollowParentsAndAHalfTurnAboutYMirrors) {
    EngineConfig cfg;
    cfg.loadMainScene = false;
    Engine e(cfg);
    SceneObject* parent = e.createObject("P");
    SceneObject* child = e.createObject("C", parent);
    parent->transform().setPosition({100, 0, 0});
    child->transform().setLocalPosition({10, 5, 0});
    expectNear(child->transform().position(), {110, 5, 0});
    parent->transform().setLocalEulerAngles({0, 180, 0});  // facing left
    // The half turn about y takes the offset (10, 5) to (-10, 5), so x is 100 - 10 = 90.
    expectNear(child->transform().position(), {90, 5, 0});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    // The new angles replace the half turn. A quarter turn about z takes (10, 5) to (-5, 10),
    // giving (95, 10).
    expectNear(child->transform().position(), {95, 10, 0});
    parent->transform().setLocalScale({2, 2, 1});
    // Scale applies before rotation: (10, 5) becomes (20, 10), then (-10, 20), giving (90, 20).
    expectNear(child->transform().position(), {90, 20, 0});
    expectNear(child->transform().inverseTransformPoint(child->transform().position()), {0, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseAndActivity) {
    EngineConfig cfg;
    cfg.loadMainScene = false;
    Engine e(cfg);
    SceneObject* a = e.createObject("A");
    SceneObject* b = e.createObject("B");
    SceneObject* c = e.createObject("C", a);
    a->transform().setPosition({50, 0, 0});
    b->transform().setPosition({-20, 10, 0});
    b->transform().setLocalEulerAngles({0, 0, 45});
    c->transform().setLocalPosition({5, 5, 0});
    Vec3 before = c->transform().position();
    // The local pose is worked out anew under b, which is moved and turned by 45 degrees, so that
    // the world position stays at (55, 5).
    c->transform().setParent(&b->transform());
    expectNear(c->transform().position(), before);
    EXPECT_EQ(c->parent(), b);
    b->setActive(false);
    // c was never switched off itself; it is inactive through b, so detaching it makes it active
    // again.
    EXPECT_FALSE(c->activeInHierarchy());
    c->transform().setParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    expectNear(c->transform().position(), before);
    c->transform().setParent(&c->transform());  // cannot be its own parent
    EXPECT_EQ(c->parent(), nullptr);
}

TEST(TransformTest, EulerAnglesReadBackInTheRangeTheGameCompares) {
    struct Case {
        Vec3 in, out;
    };
    // Angles read back from 0 up to but not including 360, so -90 becomes 270 and 360 becomes 0.
    // The comparison does not wrap: 359.99 would fail against 0.
    const Case cases[] = {
        {{0, 0, 30}, {0, 0, 30}},     {{0, 0, -90}, {0, 0, 270}}, {{0, 180, 0}, {0, 180, 0}},
        {{0, 180, 30}, {0, 180, 30}}, {{20, 0, 0}, {20, 0, 0}},   {{0, 0, 360}, {0, 0, 0}},
    };
    for (const Case& c : cases) expectNear(Quat::euler(c.in).eulerAngles(), c.out, 1e-2f);
}

TEST(MathTest, ScalarRules) {
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(math::roundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(math::roundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(math::roundHalfEven(-2.5f), -2.0f);
    EXPECT_EQ(math::lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(math::lerp(0, 10, -1.0f), 0.0f);
    EXPECT_EQ(math::moveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(math::moveTowards(9, 10, 3), 10.0f);
    // The shorter way round, with its sign: 10 - 350 is -340, which is the same turn as +20.
    EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
}

TEST(MathTest, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    float prev = 0;
    for (int i = 0; i < 200; ++i) {
        // v carries the speed from one call to the next and must be kept by the caller. The 200
        // steps cover 4 seconds.
        x = math::smoothDamp(x, 100, v, 0.3f, 0.02f);
        ASSERT_LE(x, 100.0f);
        ASSERT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 100, 0.01f);
    // one step by hand: T = 0.5, dt = 0.1 from 0 to 1 with no speed
    float vel = 0;
    float r = math::smoothDamp(0, 1, vel, 0.5f, 0.1f);
    // w is 2 / T = 4 and k is 0.4, so ex is about 0.670. With c = -1 and t = -0.4 the result is 1
    // - 1.4 x 0.670, about 0.062, and the speed about 1.07.
    float w = 4, k = w * 0.1f, ex = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    float c = -1, t = (0 + w * c) * 0.1f;
    EXPECT_NEAR(r, 1 + (c + t) * ex, 1e-6f);
    EXPECT_NEAR(vel, (0 - w * t) * ex, 1e-6f);
    // a step that would pass the target lands on it with no speed left
    float v2 = 1000;
    EXPECT_EQ(math::smoothDamp(0.0f, 1.0f, v2, 0.1f, 0.1f), 1.0f);
    EXPECT_EQ(v2, 0.0f);
    Vec2 vv{};
    Vec2 p = math::smoothDamp(Vec2{0, 0}, Vec2{10, 0}, vv, 0.2f, 0.02f, 5000);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 10);
}
