// The same scene stepped twice gives the same poses, compared by one hash.
#include <cstring>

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

}  // namespace
}  // namespace physicstest
