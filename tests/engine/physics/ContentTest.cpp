// Bodies, colliders and layer masks built from content files.
#include "PhysicsFixture.h"
#include "engine/core/Register.h"

namespace physicstest {

// A game-style component with a layer mask field.
struct GroundProbe : Component {
    LayerMask whatIsGround;
};
// The string key is what a template's JSON must use; both tests below give it as an array of layer
// numbers.
SKY_COMPONENT(GroundProbe) {
    t.field("whatIsGround", &GroundProbe::whatIsGround);
}

namespace {

using ContentTest = PhysicsTest;

TEST_F(ContentTest, TemplatesSetBodiesCollidersAndMasks) {
    content.write("Prefab/Crate.json", R"({"name": "Crate", "layer": 14, "components": [
        {"type": "Rigidbody", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5},
        {"type": "BoxCollider", "size": [20, 10], "offset": [5, 0], "isTrigger": true},
        {"type": "GroundProbe", "whatIsGround": [8, 16]}],
      "children": [{"name": "Feet", "position": [0, -10], "components": [
        {"type": "CapsuleCollider", "size": [30, 10], "direction": "Horizontal"}]}]})");
    const Template* t = engine->loadTemplate("Prefab/Crate");
    ASSERT_NE(t, nullptr);
    SceneObject* crate = engine->instantiate(*t, {100, 0, 0}, {});
    auto* rb = crate->getComponent<Rigidbody>();
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(crate->getComponent<BoxCollider>()->isTrigger());
    // 8 and 16 are layer numbers, not bits of a ready-made mask.
    EXPECT_EQ(crate->getComponent<GroundProbe>()->whatIsGround, LayerMask::of({8, 16}));
    // The offset puts the box centre at x = 105, so it spans 95 to 115; without it the edge would
    // be at 110 and miss 112. No step has run since instantiate, and a trigger still counts as a
    // hit.
    EXPECT_TRUE(Physics::overlapPoint({112, 0}));
    EXPECT_TRUE(Physics::overlapPoint({113, -10}));  // the capsule lies along x
    // The capsule is 10 high around y = -10, so it ends at -15.
    EXPECT_FALSE(Physics::overlapPoint({100, -17}));
    // The box ends at y = -5, so only the capsule can be found here.
    Collider* feet = Physics::overlapPoint({113, -10});
    EXPECT_EQ(feet->attachedRigidbody(), rb);  // a child's collider rides on the parent's body
    EXPECT_EQ(Physics::bodyCount(), 1);
    EXPECT_EQ(Physics::colliderCount(), 2);
}

TEST_F(ContentTest, BadValuesNameTheFileAndField) {
    content.write("Prefab/Bad.json", R"({"name": "Bad", "components": [
        {"type": "Rigidbody", "bodyType": "Floating"},
        {"type": "GroundProbe", "whatIsGround": [8, 40]},
        {"type": "CapsuleCollider", "direction": 2}]})");
    // One bad value per component: the load fails as a whole, yet all three must be reported, so
    // it cannot stop at the first.
    EXPECT_EQ(engine->loadTemplate("Prefab/Bad"), nullptr);
    EXPECT_TRUE(Log::contains("expected \"Dynamic\", \"Kinematic\" or \"Static\""));
    EXPECT_TRUE(Log::contains("expected a layer number from 0 to 31"));
    EXPECT_TRUE(Log::contains("expected \"Vertical\" or \"Horizontal\""));
    EXPECT_TRUE(Log::contains("Bad.json"));
}

}  // namespace
}  // namespace physicstest
