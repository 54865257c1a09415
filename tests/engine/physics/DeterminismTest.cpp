// The same scene stepped twice gives the same poses, compared by one hash, and no pose depends on
// what memory held before.
#include <cmath>
#include <cstring>
#include <limits>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using DeterminismTest = PhysicsTest;

uint64_t poseHash(const std::vector<Rigidbody*>& bodies) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw bits
    auto mix = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
    };
    for (Rigidbody* rb : bodies) {
        mix(rb->position().x);
        mix(rb->position().y);
        mix(rb->rotation());
    }
    return h;
}

// A pile of boxes and balls tumbling onto a bumpy ground, a few of them kicked on the way.
uint64_t runPile(PhysicsTest& t) {
    t.start();
    Physics::setGravity({0, -490.5f});
    SceneObject* ground = t.object("Ground", {0, 0});
    auto* edge = ground->addComponent<EdgeCollider>();
    std::vector<Vec2> pts;
    for (int i = 0; i <= 40; ++i) pts.push_back({-400.0f + 20 * i, 10.0f * std::sin(i * 0.7f)});
    edge->setPoints(pts);
    edge->setOneSided(true);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = t.object("P", {-200.0f + 10 * i, 50.0f + 25 * i});
        o->transform().setEulerAngles({0, 0, 7.0f * i});
        auto* rb = t.body(o, BodyType::Dynamic, 1 + (i % 3));
        if (i % 2)
            t.circle(o, 8);
        else
            t.box(o, {14, 10});
        bodies.push_back(rb);
    }
    for (int f = 0; f < 200; ++f) {
        if (f % 50 == 10) bodies[f % 40]->addForce({300, 200}, ForceMode::Impulse);
        t.steps(1);
    }
    return poseHash(bodies);
}

TEST_F(DeterminismTest, TheSameSceneSteppedTwiceGivesTheSamePoses) {
    uint64_t first = runPile(*this);
    uint64_t second = runPile(*this);
    EXPECT_EQ(first, second);
}

// Leaves NaN in the stack below the caller, where the next calls put their locals: a value the
// physics forgets to set then shows in every run, not in one run of a few hundred.
[[gnu::noinline]] void leaveNanOnTheStack() {
    volatile float junk[16384];
    for (volatile float& f : junk) f = std::numeric_limits<float>::quiet_NaN();
}

// A body's centre of mass comes from its shapes alone, whatever the memory it was worked out in held:
// once, a dragon started at NaN and the run never placed a piece of ground.
TEST_F(DeterminismTest, ABodysCentreOfMassDoesNotDependOnWhatMemoryHeld) {
    struct Case {
        const char* shape;
        Vec2 centre;  // from the body's origin
    } cases[] = {
        {"none", {0, 0}},
        {"box", {0, 0}},
        {"offset circle", {10, -4}},
        {"edge", {0, 0}},  // a line has no area: the centre stays at the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string shape = c.shape;
        leaveNanOnTheStack();
        SceneObject* o = object("Body", {100, 50});
        leaveNanOnTheStack();
        Rigidbody* rb = body(o, BodyType::Dynamic, 2);
        leaveNanOnTheStack();
        if (shape == "box") box(o, {20, 10});
        if (shape == "offset circle") circle(o, 5)->setOffset({10, -4});
        if (shape == "edge") o->addComponent<EdgeCollider>()->setPoints({{-20, 0}, {20, 0}});
        leaveNanOnTheStack();
        steps(1);
        const Vec2 centre = rb->worldCenterOfMass() - rb->position();
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f);
        EXPECT_NEAR(rb->position().x, 100, 1e-3f);
        EXPECT_TRUE(std::isfinite(rb->position().y));
        EXPECT_NEAR(rb->mass(), 2, 1e-6f);
        destroy(o);
        steps(1);
    }
}

}  // namespace
}  // namespace physicstest
