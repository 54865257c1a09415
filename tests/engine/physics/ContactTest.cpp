// Contacts: trigger and collision callbacks, the layer matrix, our own overlap pass for pairs Box2D
// leaves out, and callbacks that change the world while contacts are being dispatched.
#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using ContactTest = PhysicsTest;

// Only the order of the first enter, the stays and the exit matter; drops the stays in between.
std::vector<std::string> squeezed(const std::vector<std::string>& heard) {
    std::vector<std::string> out;
    for (auto& h : heard)
        if (out.empty() || out.back() != h) out.push_back(h);
    return out;
}

TEST_F(ContactTest, ABodyPassingThroughATriggerEntersOnceStaysAndExitsOnce) {
    // The ball's collider sits on a child: the body's object hears everything too.
    SceneObject* ballObj = object("Ball", {0, 0});
    Rigidbody* rb = body(ballObj);
    ballObj->addComponent<Recorder>();
    SceneObject* hitbox = object("Hitbox", {0, 0}, 0, ballObj);
    circle(hitbox, 10);
    hitbox->addComponent<Recorder>();
    SceneObject* zone = object("Zone", {200, 0});
    box(zone, {100, 100}, true);
    zone->addComponent<Recorder>();

    rb->setVelocity({300, 0});
    steps(80);  // in at x = 140, out at x = 260, ends at x = 480

    for (SceneObject* o : {ballObj, hitbox}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(squeezed(rec(o).heard),
                  (std::vector<std::string>{"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"}));
        // 120 units at 300 per second is 0.4 s: about 20 steps inside.
        EXPECT_NEAR(rec(o).count("trigger stay Zone"), 19, 2);
    }
    EXPECT_EQ(
        squeezed(rec(zone).heard),
        (std::vector<std::string>{"trigger enter Hitbox", "trigger stay Hitbox", "trigger exit Hitbox"}));
}

TEST_F(ContactTest, CollisionEnterCarriesTheImpactVelocityAndContactPoint) {
    Physics::setGravity({0, -500});
    SceneObject* ground = floor(0);
    Rigidbody* rb = ball("Ball", {0, 210});  // 200 units of fall before the radius touches
    steps(60);
    Recorder& b = rec(rb);
    ASSERT_EQ(b.count("collision enter Floor"), 1);
    const float impact = std::sqrt(2 * 500.0f * 200);
    // Seen from the ball, the ground comes up at it; the normal points from the ground to the ball.
    EXPECT_NEAR(b.enterVelocity.x, 0, 1e-3f);
    EXPECT_NEAR(b.enterVelocity.y, impact, 0.04f * impact);
    ASSERT_GE(b.enterPoints, 1);
    EXPECT_NEAR(b.enterPoint.point.y, 0, 1.5f);
    EXPECT_NEAR(b.enterPoint.normal.y, 1, 1e-3f);
    Recorder& g = rec(ground);
    EXPECT_NEAR(g.enterVelocity.y, -impact, 0.04f * impact);
    EXPECT_NEAR(g.enterPoint.normal.y, -1, 1e-3f);
    EXPECT_GE(b.count("collision stay Floor"), 1);

    rb->addForce({0, 400}, ForceMode::Impulse);
    steps(5);
    EXPECT_EQ(b.heard.back(), "collision exit Floor");
    EXPECT_EQ(g.heard.back(), "collision exit Ball");
}

TEST_F(ContactTest, LayerMatrixBlocksAndPermitsAndALayerChangeActsAtTheNextStep) {
    Physics::setGravity({0, -500});
    Physics::setLayersCollide(3, 8, false);
    floor(0, 8);
    Rigidbody* ghost = ball("Ghost", {-100, 10}, 10, 3);
    Rigidbody* solid = ball("Solid", {100, 10}, 10, 4);
    steps(30);
    EXPECT_LT(ghost->position().y, -50);
    EXPECT_NEAR(solid->position().y, 10, 1);
    EXPECT_TRUE(rec(ghost).heard.empty());
    ASSERT_EQ(rec(solid).count("collision enter Floor"), 1);

    solid->object().setLayer(3);
    EXPECT_NE(rec(solid).heard.back(), "collision exit Floor");  // nothing happens before the step
    steps(1);
    EXPECT_EQ(rec(solid).heard.back(), "collision exit Floor");
    steps(20);
    EXPECT_LT(solid->position().y, -20);
}

TEST_F(ContactTest, TheMatrixComesFromContentAndBadEntriesAreLogged) {
    content.write("physics.json", R"({"gravity": [0, -123], "noCollision": [[3, 8], ["x", 2], [40, 1]]})");
    start();
    EXPECT_FALSE(Physics::layersCollide(3, 8));
    EXPECT_FALSE(Physics::layersCollide(8, 3));
    EXPECT_TRUE(Physics::layersCollide(3, 3));
    EXPECT_TRUE(Physics::layersCollide(2, 8));
    EXPECT_TRUE(Log::contains("physics.json: noCollision/1"));
    EXPECT_TRUE(Log::contains("physics.json: noCollision/2"));

    content.write("physics.json", "{ not json");
    start();
    EXPECT_TRUE(Physics::layersCollide(3, 8));
    EXPECT_TRUE(Log::contains("physics.json: not a JSON object"));
}

TEST_F(ContactTest, KinematicAndTransformDrivenCollidersEnterStaticTriggers) {
    SceneObject* zone = object("Zone", {200, 0});
    box(zone, {100, 100}, true);
    zone->addComponent<Recorder>();

    // A kinematic body moved by its velocity.
    SceneObject* cart = object("Cart", {0, 0});
    body(cart, BodyType::Kinematic)->setVelocity({300, 0});
    box(cart, {20, 20});
    cart->addComponent<Recorder>();
    // A collider with no body, carried by the game's transform.
    SceneObject* marker = object("Marker", {200, -300});
    circle(marker, 10);
    marker->addComponent<Recorder>();

    for (int i = 0; i < 80; ++i) {
        marker->transform().translate({0, 6, 0});  // passes up through the zone
        steps(1);
    }
    EXPECT_EQ(squeezed(rec(cart).heard),
              (std::vector<std::string>{"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"}));
    EXPECT_EQ(squeezed(rec(marker).heard),
              (std::vector<std::string>{"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"}));
    EXPECT_EQ(rec(zone).count("trigger enter Cart"), 1);
    EXPECT_EQ(rec(zone).count("trigger exit Marker"), 1);
}

TEST_F(ContactTest, AGrowingTriggerKeepsItsPairsWhileItsShapeIsRebuilt) {
    // A blast ring grows from nothing by its scale; the shape is remade every step.
    SceneObject* ring = object("Ring", {0, 0});
    circle(ring, 1, true);
    ring->transform().setLocalScale({0, 0, 1});
    ring->addComponent<Recorder>();
    Rigidbody* near = ball("Near", {40, 0});
    steps(1);
    for (int i = 1; i <= 50; ++i) {
        ring->transform().setLocalScale({2.0f * i, 2.0f * i, 1});
        steps(1);
    }
    EXPECT_EQ(squeezed(rec(near).heard),
              (std::vector<std::string>{"trigger enter Ring", "trigger stay Ring"}));
    EXPECT_EQ(rec(ring).count("trigger enter Near"), 1);
    ring->transform().setLocalScale({0, 0, 1});
    steps(1);
    EXPECT_EQ(rec(near).heard.back(), "trigger exit Ring");
}

// Destroys whatever hits it and drops a new ball from above.
struct Smasher : Component {
    int smashed = 0;
    void onCollisionEnter(const Collision& c) override {
        ++smashed;
        destroy(c.object);
        if (smashed < 3) {
            SceneObject* o = Engine::current().createObject("Ball");
            o->transform().setPosition({0, 60, 0});
            o->addComponent<Rigidbody>();
            o->addComponent<CircleCollider>()->setRadius(10);
        }
    }
};

TEST_F(ContactTest, CallbacksMayDestroyAndSpawnBodies) {
    Physics::setGravity({0, -500});
    SceneObject* ground = floor(0);
    auto* smasher = ground->addComponent<Smasher>();
    ball("Ball", {0, 60});
    steps(200);
    EXPECT_EQ(smasher->smashed, 3);
    EXPECT_EQ(engine->find("Ball"), nullptr);
    EXPECT_EQ(Physics::bodyCount(), 0);
    // Each ball went before it could be heard leaving; the ground heard only enters.
    EXPECT_EQ(rec(ground).count("collision exit Ball"), 0);
}

// Switches its own object's collider off on the first trigger it hears.
struct SwitchOff : Component {
    void onTriggerEnter(Collider&) override { object().getComponent<Collider>()->setEnabled(false); }
};

TEST_F(ContactTest, AColliderSwitchedOffDuringDispatchHearsNoMore) {
    // Two zones on the same spot, entered in the same step.
    SceneObject* zones[2] = {object("Zone1", {100, 0}), object("Zone2", {100, 0})};
    for (SceneObject* z : zones) {
        box(z, {60, 60}, true);
        z->addComponent<Recorder>();
    }
    SceneObject* b = object("Ball", {0, 0});
    body(b)->setVelocity({400, 0});
    circle(b, 10);
    b->addComponent<SwitchOff>();
    b->addComponent<Recorder>();

    steps(12);  // the ball reaches the zones on the 8th step
    int enters = rec(zones[0]).count("trigger enter Ball") + rec(zones[1]).count("trigger enter Ball");
    int exits = rec(zones[0]).count("trigger exit Ball") + rec(zones[1]).count("trigger exit Ball");
    // The zone first in line heard the enter; the ball switched off, so its recorder (after the switch)
    // and the second zone heard nothing, and the first zone heard the exit at the next step.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(rec(b).heard.empty());
    for (SceneObject* z : zones) {
        if (!rec(z).heard.empty()) {
            EXPECT_EQ(rec(z).heard.size(), 2u) << "enter, then exit, no stays";
        }
    }
}

TEST_F(ContactTest, DeactivatedObjectsHearNothingAndTheOtherSideHearsTheExit) {
    Physics::setGravity({0, -500});
    SceneObject* ground = floor(0);
    Rigidbody* rb = ball("Ball", {0, 10});
    steps(5);
    ASSERT_EQ(rec(rb).count("collision enter Floor"), 1);
    rb->object().setActive(false);
    size_t before = rec(rb).heard.size();
    steps(5);
    EXPECT_EQ(rec(rb).heard.size(), before);
    EXPECT_EQ(rec(ground).heard.back(), "collision exit Ball");
    EXPECT_EQ(rec(ground).count("collision exit Ball"), 1);
    // Back again: a fresh enter.
    rb->object().setActive(true);
    steps(2);
    EXPECT_EQ(rec(rb).count("collision enter Floor"), 2);
}

TEST_F(ContactTest, TurningASolidIntoATriggerWhileTouchingSwitchesTheKind) {
    Physics::setGravity({0, -500});
    SceneObject* ground = floor(0);
    Rigidbody* rb = ball("Ball", {0, 10});
    steps(5);
    ground->getComponent<BoxCollider>()->setTrigger(true);
    steps(1);
    auto tail = std::vector<std::string>(rec(rb).heard.end() - 2, rec(rb).heard.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"collision exit Floor", "trigger enter Floor"}));
    steps(30);
    EXPECT_LT(rb->position().y, -30);  // now it falls through
}

}  // namespace
}  // namespace physicstest
