// Rigid bodies: motion at world scale, forces, impulses, drag, gravity scale, explicit mass, type
// switches, transforms and sleeping.
#include "PhysicsFixture.h"
#include "engine/core/Interpolation.h"

namespace physicstest {
namespace {

constexpr float kStep = 0.02f;

using BodyTest = PhysicsTest;

// Box2D integrates semi-implicitly: after n steps a body falling from rest has dropped
// 0.5 g dt^2 n (n + 1), which is the analytic 0.5 g t^2 plus 0.5 g dt t.
TEST_F(BodyTest, FallAndFlightMatchTheAnalyticMotionAtGameSpeeds) {
    struct Case {
        float gravity;
        Vec2 launch;
    };
    for (Case c : {Case{-300, {0, 0}}, Case{-800, {0, 0}}, Case{0, {300, 0}}, Case{0, {800, 0}},
                   Case{-600, {550, 400}}}) {
        SCOPED_TRACE(testing::Message()
                     << "gravity " << c.gravity << " launch " << c.launch.x << "," << c.launch.y);
        start();
        Physics::setGravity({0, c.gravity});
        Rigidbody* rb = ball("B", {0, 0});
        rb->setVelocity(c.launch);
        steps(50);
        const float t = 1.0f;
        Vec2 p = rb->transform().position().xy();
        EXPECT_NEAR(p.x, c.launch.x * t, 0.01f * std::fabs(c.launch.x) + 0.01f);
        float analytic = c.launch.y * t + 0.5f * c.gravity * t * t;
        EXPECT_NEAR(p.y, analytic, 0.5f * std::fabs(c.gravity) * kStep * t + 0.5f);
        // No speed clipping: the velocity is exactly launch + g t.
        EXPECT_NEAR(rb->velocity().y, c.launch.y + c.gravity * t, 0.05f);
        EXPECT_NEAR(rb->velocity().x, c.launch.x, 0.05f);
    }
}

TEST_F(BodyTest, ForceActsOverTheStepAndImpulseAtOnceOnTheGivenMass) {
    for (float mass : {0.5f, 2.0f, 8.0f}) {
        SCOPED_TRACE(mass);
        start();
        Rigidbody* pushed = ball("F", {0, 0}, 40);  // the size must not matter, only the mass
        Rigidbody* kicked = ball("I", {0, 500}, 5);
        pushed->setMass(mass);
        kicked->setMass(mass);
        pushed->addForce({100, 0});
        kicked->addForce({100, 0}, ForceMode::Impulse);
        EXPECT_NEAR(kicked->velocity().x, 100 / mass, 1e-3f);  // at once
        steps(1);
        EXPECT_NEAR(pushed->velocity().x, 100 / mass * kStep, 1e-4f);
        steps(1);  // a force lasts one step
        EXPECT_NEAR(pushed->velocity().x, 100 / mass * kStep, 1e-4f);
        EXPECT_NEAR(kicked->velocity().x, 100 / mass, 1e-3f);
    }
}

TEST_F(BodyTest, ForcesInOwnAxesAndAtAPointTurnWithTheBody) {
    Rigidbody* rb = ball("B", {0, 0});
    rb->setRotation(90);
    rb->addRelativeForce({50, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 50, 1e-3f);
    // Off the centre a push also spins the body: above the centre, pushing right turns it clockwise.
    rb->addForceAtPosition({50, 0}, {0, 10}, ForceMode::Impulse);
    EXPECT_LT(rb->angularVelocity(), -1);
    EXPECT_NEAR(rb->transform().eulerAngles().z, 90, 1e-3f);
}

TEST_F(BodyTest, DragDampsVelocityEachStepAndGravityScaleScalesTheFall) {
    Rigidbody* dragged = ball("D", {0, 0});
    dragged->setDrag(2);
    dragged->setVelocity({500, 0});
    steps(50);
    EXPECT_NEAR(dragged->velocity().x, 500 * std::pow(1 / (1 + kStep * 2), 50), 0.05f);

    start();
    Physics::setGravity({0, -500});
    std::vector<Rigidbody*> bodies;
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        Rigidbody* rb = ball("G", {scale * 100, 0});
        rb->setGravityScale(scale);
        bodies.push_back(rb);
    }
    steps(25);
    EXPECT_EQ(bodies[0]->transform().position().y, 0);
    EXPECT_EQ(bodies[0]->velocity().y, 0);
    EXPECT_NEAR(bodies[1]->velocity().y, -250, 0.05f);
    EXPECT_NEAR(bodies[2]->velocity().y, -500, 0.05f);
}

TEST_F(BodyTest, BodyTypeSwitchesAtRunTime) {
    Physics::setGravity({0, -500});
    Rigidbody* rb = ball("B", {0, 0});
    rb->setKinematic(true);
    rb->setVelocity({0, 0});
    steps(10);
    EXPECT_EQ(rb->transform().position().y, 0);  // kinematic: gravity does not act
    rb->setVelocity({100, 0});
    steps(10);
    EXPECT_NEAR(rb->transform().position().x, 20, 1e-3f);  // but its velocity moves it
    rb->setKinematic(false);
    rb->setVelocity({0, 0});
    steps(10);
    EXPECT_LT(rb->transform().position().y, -10);
    EXPECT_FLOAT_EQ(rb->mass(), 1);  // the explicit mass survives the switches
    rb->setBodyType(BodyType::Static);
    float y = rb->transform().position().y;
    steps(10);
    EXPECT_EQ(rb->transform().position().y, y);
}

TEST_F(BodyTest, MovingTheTransformMovesTheBodyAndPosesComeBack) {
    Rigidbody* rb = ball("B", {0, 0});
    SceneObject* child = object("Child", {30, 0}, 0, &rb->object());
    rb->setAngularDrag(0);
    rb->setVelocity({100, 0});
    rb->setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(rb->transform().position().x, 100, 0.01f);
    EXPECT_NEAR(rb->transform().eulerAngles().z, 90, 0.01f);
    EXPECT_NEAR(child->transform().position().x, 100, 0.05f);  // turned with it: (100, 30)
    EXPECT_NEAR(child->transform().position().y, 30, 0.05f);

    rb->transform().setPosition({-200, 40, 7});
    steps(1);
    EXPECT_NEAR(rb->position().x, -200 + 100 * kStep, 1e-3f);
    EXPECT_NEAR(rb->position().y, 40, 1e-3f);
    EXPECT_EQ(rb->transform().position().z, 7);  // depth is the game's

    // Moving a parent carries the body too.
    SceneObject* holder = object("Holder", {0, 0});
    rb->transform().setParent(&holder->transform());
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    Vec2 before = rb->position();
    holder->transform().setPosition({0, 300, 0});
    EXPECT_TRUE(Physics::overlapPoint(before + Vec2{0, 300}));  // a query sees the move at once
    steps(1);
    EXPECT_NEAR(rb->position().y, before.y + 300, 1e-3f);
}

TEST_F(BodyTest, MirroredObjectsTurnTheRightWay) {
    // Half a turn about y mirrors the object and its children's colliders; spinning it
    // counter-clockwise still turns it counter-clockwise on screen. Two equal boxes keep the centre
    // of mass on the origin; layers tell them apart.
    SceneObject* o = object("M", {0, 0});
    o->transform().setEulerAngles({0, 180, 0});
    auto* rb = body(o);
    rb->setAngularDrag(0);
    box(object("Front", {0, 0}, 5, o), {20, 20})->setOffset({50, 0});
    box(object("Back", {0, 0}, 6, o), {20, 20})->setOffset({-50, 0});
    EXPECT_TRUE(Physics::overlapPoint({-50, 0}, LayerMask::of({5})));
    EXPECT_FALSE(Physics::overlapPoint({50, 0}, LayerMask::of({5})));
    rb->setAngularVelocity(90);
    steps(50);
    EXPECT_TRUE(Physics::overlapPoint({0, -50}, LayerMask::of({5})))
        << "the front should have swung from the left to below";
    EXPECT_TRUE(Physics::overlapPoint({0, 50}, LayerMask::of({6})));
    Vec3 right = o->transform().rotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(right.y, -1, 1e-3f);  // the x axis pointed left, now down
    EXPECT_NEAR(rb->rotation(), 270, 0.01f);
}

TEST_F(BodyTest, RestingBodiesSleepAndWakeWhenTouched) {
    Physics::setGravity({0, -500});
    floor(0);
    Rigidbody* rb = ball("B", {0, 10});
    steps(150);
    EXPECT_TRUE(rb->isSleeping());
    rb->wakeUp();
    EXPECT_FALSE(rb->isSleeping());
    rb->sleep();
    EXPECT_TRUE(rb->isSleeping());
    rb->addForce({0, 10000});
    EXPECT_FALSE(rb->isSleeping());
}

TEST_F(BodyTest, AStepOfZeroRunsNoPhysics) {
    Physics::setGravity({0, -500});
    Rigidbody* rb = ball("B", {0, 0});
    Time::setFixedDeltaTime(0);
    steps(30);
    EXPECT_EQ(rb->transform().position().y, 0);
    Time::setFixedDeltaTime(0.02f);
    steps(1);
    EXPECT_LT(rb->transform().position().y, 0);
}

TEST_F(BodyTest, BadNumbersAreIgnoredAndStateSurvivesLeavingTheWorld) {
    Rigidbody* rb = ball("B", {0, 0});
    rb->setVelocity({10, 0});
    rb->setVelocity({NAN, 0});
    rb->addForce({INFINITY, 0}, ForceMode::Impulse);
    rb->setMass(NAN);
    EXPECT_EQ(rb->velocity().x, 10);
    EXPECT_EQ(rb->mass(), 1);
    EXPECT_TRUE(Log::contains("mass is not a finite number"));

    // Out of the world the body keeps the values it is given and starts with them.
    rb->object().setActive(false);
    EXPECT_FALSE(rb->simulated());
    rb->setVelocity({0, 40});
    rb->setMass(3);
    rb->object().setActive(true);
    EXPECT_EQ(rb->velocity().y, 40);
    rb->addForce({0, 30}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().y, 50, 1e-4f);
}

TEST_F(BodyTest, HingeHoldsABodyToItsAnchor) {
    Physics::setGravity({0, -500});
    SceneObject* o = object("Pendulum", {100, 0});
    body(o);
    circle(o, 10);
    auto* hinge = o->addComponent<HingeJoint>();
    hinge->anchor = {-100, 0};  // the world origin
    hinge->refresh();
    EXPECT_TRUE(hinge->connected());
    steps(40);
    Vec2 p = o->transform().position().xy();
    EXPECT_NEAR(p.length(), 100, 1.0f);
    EXPECT_LT(p.y, -20);  // it swung down
}

// One physics step a frame: every picture comes right at a step, so it shows the step before.
TEST_F(BodyTest, AnInterpolatingBodyIsDrawnAStepBehindFromWhereItWasPlaced) {
    Rigidbody* rb = ball("B", {0, 0});
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    rb->transform().setPosition({100, 0, 0});  // placed after it entered the world, before any step
    rb->setVelocity({50, 0});
    auto drawn = [&](Vec3 p) { return Interpolation::shiftOf(rb->transform()).apply(p.xy()); };
    steps(1);
    EXPECT_NEAR(drawn(rb->transform().position()).x, 101, 1e-3f) << "it starts still where it was placed";
    steps(1);
    EXPECT_NEAR(rb->position().x, 102, 1e-3f);
    EXPECT_NEAR(drawn(rb->transform().position()).x, 101, 1e-3f) << "a step behind";
    // A turn the game gives between steps is drawn as it is; the position still lags.
    rb->setRotation(90);
    const Vec2 tip = drawn(rb->transform().transformPoint({10, 0, 0}));
    EXPECT_NEAR(tip.x, 101, 1e-3f);
    EXPECT_NEAR(tip.y, 10, 1e-3f);
    rb->setInterpolation(RigidbodyInterpolation::None);
    EXPECT_NEAR(drawn(rb->transform().position()).x, 102, 1e-3f) << "drawn where it is once off";
}

}  // namespace
}  // namespace physicstest
