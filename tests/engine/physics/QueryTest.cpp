// Raycasts and overlap tests: masks, triggers, rays that start inside, edges and concave polygons.
#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using QueryTest = PhysicsTest;

struct Row {
    SceneObject* ground;  // layer 8, at x 100
    SceneObject* enemy;   // layer 14, at x 200
    SceneObject* zone;    // layer 19 trigger, at x 300
};

// Everything sits on the x axis, so a ray going right from the origin meets the near faces in a
// known order: ground at 90, enemy at 190, zone at 290. The tests' distances are worked out from
// these positions, so moving or resizing an object here changes their expected numbers.
Row makeRow(PhysicsTest& t) {
    Row r;
    r.ground = t.object("Ground", {100, 0}, 8);
    t.box(r.ground, {20, 100});
    r.enemy = t.object("Enemy", {200, 0}, 14);
    // The body lets the mask test check that a hit reports the Rigidbody of the object it struck.
    t.body(r.enemy, BodyType::Kinematic);
    t.circle(r.enemy, 10);
    r.zone = t.object("Zone", {300, 0}, 19);
    t.box(r.zone, {20, 100}, true);
    return r;
}

// Keeps the order of the hits, so comparing with a list of names also checks that raycastAll sorts
// from near to far.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object()->name());
    return out;
}

TEST_F(QueryTest, RaycastsHonourTheMaskAndTheTriggerChoice) {
    Row row = makeRow(*this);
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const char* first;  // nullptr: no hit
        std::vector<std::string> all;
    };
    const Case cases[] = {
        {LayerMask::all(), QueryTriggers::Include, "Ground", {"Ground", "Enemy", "Zone"}},
        {LayerMask::of({14, 19}), QueryTriggers::Include, "Enemy", {"Enemy", "Zone"}},
        {LayerMask::of({19}), QueryTriggers::Ignore, nullptr, {}},
        {LayerMask::of({8, 19}), QueryTriggers::Ignore, "Ground", {"Ground"}},
        {LayerMask::none(), QueryTriggers::Include, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.bits);
        RaycastHit hit = Physics::raycast({0, 0}, {1, 0}, 1000, c.mask, c.triggers);
        if (!c.first) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.object()->name(), c.first);
        }
        EXPECT_EQ(names(Physics::raycastAll({0, 0}, {1, 0}, 1000, c.mask, c.triggers)), c.all);
    }
    // The direction has length 2, yet the distance comes back as 190 and not 95: it is measured in
    // world units, whatever the length of the direction.
    RaycastHit hit = Physics::raycast({0, 0}, {2, 0}, 1000, LayerMask::of({14}));
    EXPECT_NEAR(hit.point.x, 190, 0.6f);  // the circle's near side (the skin is half a unit)
    EXPECT_NEAR(hit.distance, 190, 0.6f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), row.enemy->getComponent<Rigidbody>());
    // The nearest face is 90 away, so a ray of 50 ends before it.
    EXPECT_FALSE(Physics::raycast({0, 0}, {1, 0}, 50));    // too short
    EXPECT_FALSE(Physics::raycast({0, 0}, {0, 0}, 1000));  // no direction
    EXPECT_FALSE(Physics::raycast({NAN, 0}, {1, 0}, 1000));
}

TEST_F(QueryTest, ARayStartingInsideHitsThatColliderAtOnce) {
    makeRow(*this);
    // The ground covers x 90 to 110 and y -50 to 50, so this origin is inside it. There is no
    // surface to report, so the hit has distance 0, the origin as its point and a normal that
    // points back against the ray.
    RaycastHit hit = Physics::raycast({100, 10}, {1, 0}, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object()->name(), "Ground");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vec2{100, 10}));
    EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
    // All hits: the collider it starts in first, without a second hit where the ray leaves it.
    EXPECT_EQ(names(Physics::raycastAll({100, 10}, {1, 0}, 1000)),
              (std::vector<std::string>{"Ground", "Enemy", "Zone"}));
    // Masked out, the start inside does not count.
    EXPECT_EQ(Physics::raycast({100, 10}, {1, 0}, 1000, LayerMask::of({14})).object()->name(), "Enemy");
}

TEST_F(QueryTest, CircleAndPointOverlapsHonourTheMask) {
    makeRow(*this);
    // From x 140 the ground's face is 30 away, the enemy's 50.
    EXPECT_EQ(Physics::overlapCircle({140, 0}, 35)->object().name(), "Ground");
    EXPECT_EQ(Physics::overlapCircleAll({140, 0}, 35).size(), 1u);
    // A radius of 55 reaches x 195, past the enemy's near side at 190, while 35 stops at 175 and
    // touches the ground alone.
    EXPECT_EQ(Physics::overlapCircleAll({140, 0}, 55).size(), 2u);
    // Two colliders qualify here, so the test asks just for some result and does not fix which one
    // is returned.
    EXPECT_NE(Physics::overlapCircle({140, 0}, 55), nullptr);
    EXPECT_EQ(Physics::overlapCircle({140, 0}, 55, LayerMask::of({14}))->object().name(), "Enemy");
    EXPECT_EQ(Physics::overlapCircle({140, 0}, 55, LayerMask::of({19})), nullptr);
    EXPECT_EQ(Physics::overlapCircle({300, 0}, 5, LayerMask::all(), QueryTriggers::Ignore), nullptr);
    // The zone is 100 high around y 0: a point at 40 is inside and one at 60 is above it.
    EXPECT_EQ(Physics::overlapPoint({300, 40})->object().name(), "Zone");
    EXPECT_EQ(Physics::overlapPoint({300, 60}), nullptr);
    EXPECT_EQ(Physics::overlapPoint({200, 5}, LayerMask::of({8})), nullptr);
    EXPECT_EQ(Physics::overlapPointAll({200, 5}).size(), 1u);
    // The layer is read as it is now.
    engine->find("Enemy")->setLayer(8);
    // The same point and mask found nothing a moment ago; the layer change alone makes the enemy
    // match, with no step in between.
    EXPECT_EQ(Physics::overlapPoint({200, 5}, LayerMask::of({8}))->object().name(), "Enemy");
}

// Half a turn about y swaps left and right, so the points run the other way along x in the world.
// The open and the solid side must not swap with them: both turns of the loop expect rays from
// above to hit.
TEST_F(QueryTest, EdgesAreLinesAndOneSidedEdgesStopRaysFromAboveOnly) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        start();
        SceneObject* o = object("Surface", {0, 0}, 8);
        if (mirrored) o->transform().setEulerAngles({0, 180, 0});
        auto* edge = o->addComponent<EdgeCollider>();
        edge->setPoints({{-100, 0}, {0, 20}, {100, 0}});
        edge->setOneSided(true);
        // The peak at (0,20) lies on the turning axis, so the expected height is the same for both
        // turns.
        EXPECT_NEAR(Physics::raycast({0, 100}, {0, -1}).point.y, 20, 0.1f);
        EXPECT_FALSE(Physics::raycast({0, -100}, {0, 1}));  // from below: passes through
        // (0,10) is under the peak, where a filled shape would contain it.
        EXPECT_FALSE(Physics::overlapPoint({0, 10}));       // no inside
        // At x 50 the slope is at height 10, so the centre is less than 2 from the line and a
        // radius of 5 reaches it.
        EXPECT_TRUE(Physics::overlapCircle({50, 12}, 5));   // touching the line
        edge->setOneSided(false);
        EXPECT_TRUE(Physics::raycast({0, -100}, {0, 1}));
    }
    // The one-sided surface also holds bodies from above.
    Physics::setGravity({0, -500});
    Rigidbody* rb = ball("Ball", {0, 60});
    steps(60);
    EXPECT_NEAR(rb->position().y, 30, 1.5f);
}

TEST_F(QueryTest, ConcavePolygonsAreSplitAndBadOutlinesLogged) {
    // A U: two arms and a floor, the notch between the arms is open.
    SceneObject* o = object("U", {0, 0});
    auto* poly = o->addComponent<PolygonCollider>();
    poly->setPoints({{-30, 0}, {30, 0}, {30, 40}, {20, 40}, {20, 10}, {-20, 10}, {-20, 40}, {-30, 40}});
    EXPECT_TRUE(Physics::overlapPoint({-25, 30}));
    EXPECT_TRUE(Physics::overlapPoint({25, 30}));
    EXPECT_TRUE(Physics::overlapPoint({0, 5}));
    // The notch spans x -20 to 20 above y 10. A convex hull around the U would cover this point,
    // so a miss shows that the concave outline was kept. The ray below starts here and meets the
    // right arm's inner face at x 20.
    EXPECT_FALSE(Physics::overlapPoint({0, 30}));
    EXPECT_NEAR(Physics::raycast({0, 30}, {1, 0}).distance, 20, 0.6f);

    SceneObject* bad = object("Bow", {500, 0});
    bad->addComponent<PolygonCollider>()->setPoints({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_TRUE(Log::contains("PolygonCollider on Bow: the outline crosses itself"));
    EXPECT_FALSE(Physics::overlapPoint({505, 2}));
    // The same component takes a valid outline after the refused one. (505,2) is (5,2) in the
    // object's own space, inside the new square.
    bad->getComponent<PolygonCollider>()->setPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(Physics::overlapPoint({505, 2}));
}

TEST_F(QueryTest, ShapesFollowScaleOffsetsAndRuntimeChanges) {
    SceneObject* o = object("Ring", {0, 0});
    // With offset 100 and radius 10 the circle spans y 90 to 110. Scaled by 3 its centre moves to
    // 300 and its radius becomes 30, so 325 is inside and 105 no longer is.
    auto* c = circle(o, 10, true);
    c->setOffset({0, 100});
    EXPECT_TRUE(Physics::overlapPoint({0, 105}));
    o->transform().setLocalScale({3, 3, 1});  // the offset and the radius grow with the scale
    EXPECT_TRUE(Physics::overlapPoint({0, 325}));
    EXPECT_FALSE(Physics::overlapPoint({0, 105}));
    // Radius 1 times scale 3 reaches from 297 to 303, so 305 is now outside.
    c->setRadius(1);
    EXPECT_FALSE(Physics::overlapPoint({0, 305}));
    o->transform().setLocalScale({0, 0, 1});  // a blast ring starting from nothing
    EXPECT_FALSE(Physics::overlapPoint({0, 0}));
    c->setRadius(0);
    EXPECT_TRUE(Log::contains("CircleCollider on Ring: radius must be above 0"));
}

TEST_F(QueryTest, OutlinesListEveryColliderWithAColourPerBodyType) {
    SceneObject* d = object("D", {0, 0});
    body(d);
    circle(d, 10);
    SceneObject* k = object("K", {100, 0});
    body(k, BodyType::Kinematic);
    box(k, {10, 10}, true);
    SceneObject* s = object("S", {200, 0});
    s->addComponent<EdgeCollider>()->setPoints({{0, 0}, {10, 0}, {20, 5}});
    auto outlines = Physics::colliderOutlines();
    // The three-point edge gives one open outline per segment, which makes four outlines from
    // three colliders. The checks by index rely on the outlines following the order in which the
    // objects were made.
    ASSERT_EQ(outlines.size(), 4u);  // a circle, a box and two two-sided edges
    EXPECT_EQ(outlines[0].bodyType, BodyType::Dynamic);
    EXPECT_TRUE(outlines[0].closed);
    EXPECT_NEAR(Vec2::distance(outlines[0].points[0], {0, 0}), 10, 1e-3f);
    EXPECT_EQ(outlines[1].bodyType, BodyType::Kinematic);
    EXPECT_TRUE(outlines[1].trigger);
    EXPECT_EQ(outlines[1].points.size(), 4u);
    EXPECT_FALSE(outlines[2].closed);
    // Points are in world space: the local x of 10 is added to the object's 200.
    EXPECT_NEAR(outlines[2].points[1].x, 210, 1e-3f);
    EXPECT_NE(outlines[0].color, outlines[1].color);
    EXPECT_NE(outlines[1].color, outlines[2].color);
}

}  // namespace
}  // namespace physicstest
