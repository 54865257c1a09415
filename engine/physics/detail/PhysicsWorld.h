// Inside engine/physics only (included by its .cpp files, never by other headers): the module that
// holds the Box2D world, and the records that tie bodies, colliders and hinges to it.
//
// Every live Rigidbody has a BodyRec; every live collider a ColliderRec, attached to the BodyRec of
// its nearest live Rigidbody or to an implicit static body of its own. A fixture's user data points at
// its ColliderRec. Records are made in onEnable and dropped in onDisable, so a record never outlives
// its component; the Box2D objects are made and destroyed outside Box2D's step, so callbacks may add
// and remove anything.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Module.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace sky::physics_detail {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre};
}
inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}
inline bool finite(float v) {
    return std::isfinite(v);
}
inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// An affine map of the plane: collider-local points to body-local world units.
struct Affine {
    Vec2 ex{1, 0}, ey{0, 1}, o{};
    Vec2 apply(Vec2 p) const { return o + ex * p.x + ey * p.y; }
    float det() const { return ex.x * ey.y - ex.y * ey.x; }
    float maxScale() const { return std::max(ex.length(), ey.length()); }
    bool near(const Affine& b) const;
};

struct ColliderRec;
struct JointRec;

struct BodyRec {
    Rigidbody* rb = nullptr;  // nullptr: the implicit static body of one collider without a Rigidbody
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    std::vector<ColliderRec*> colliders;
    std::vector<JointRec*> joints;
    uint32_t version = 0;  // the transform version the body pose matches
    float angle = 0;       // Box2D angle (radians) when `rotation` was taken
    Quat rotation;         // the transform's world rotation at that moment
    bool inList = false;   // listed in PhysicsWorld::bodies_ (rigid bodies only)
    size_t index = 0;
    bool dynamic() const { return body && body->GetType() == b2_dynamicBody; }
};

struct ColliderRec {
    uint32_t id = 0;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    SceneObject* parent = nullptr;  // the object's parent when the body was chosen
    BodyRec* body = nullptr;
    std::unique_ptr<BodyRec> ownBody;
    std::vector<b2Fixture*> fixtures;
    Affine affine;
    uint32_t version = 0;
    int layer = 0;         // the layer the contact filter uses
    bool moved = false;    // a static collider the game moved since the last overlap pass
    bool settled = false;  // has been through an overlap pass: later moves drive it, earlier ones place it
    size_t index = 0;
};

struct JointRec {
    HingeJoint* hinge = nullptr;
    b2Joint* joint = nullptr;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    size_t index = 0;
};

inline ColliderRec* recOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

class PhysicsWorld final : public Module, public b2ContactListener, public b2ContactFilter {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    static PhysicsWorld* current();

    void onPhysicsStep(float step) override;
    void onShutdown() override;

    b2World& world() { return *world_; }

    // Components.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyTypeChanged(BodyRec& b);
    void applyMass(BodyRec& b);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rebuildCollider(Collider& c);
    void colliderMaterialChanged(Collider& c);
    void addJoint(HingeJoint& h);
    void removeJoint(HingeJoint& h);
    void relinkJoint(HingeJoint& h);
    // Writes a body's pose to its transform now (the game set it through the Rigidbody).
    void writePose(BodyRec& b);

    // Brings bodies up to date with transforms the game moved, layers and the layer matrix.
    void sync();

    // Settings.
    Vec2 gravity() const;
    void setGravity(Vec2 g);
    bool collides(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
    void setCollides(int a, int b, bool collide);

    // Queries (world units).
    RaycastHit raycast(Vec2 origin, Vec2 dir, float distance, LayerMask mask, QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 dir, float distance, LayerMask mask,
                                       QueryTriggers triggers);
    void overlapCircle(Vec2 centre, float radius, LayerMask mask, QueryTriggers triggers, bool firstOnly,
                       std::vector<Collider*>& out);
    void overlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers, bool firstOnly,
                      std::vector<Collider*>& out);
    std::vector<ColliderOutline> outlines() const;
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    // Box2D callbacks (during the step only: they record, never call game code).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    enum class Kind { Enter, Stay, Exit };
    // A touching pair of colliders (a has the lower id). `contacts` counts the touching Box2D
    // contacts of their fixtures, `overlap` marks our own pass; the pair ends when both are gone.
    struct Pair {
        uint64_t key = 0;
        uint32_t idA = 0, idB = 0;
        Ref<Collider> a, b;
        int contacts = 0;
        bool overlap = false;
        bool entered = false;                 // enter has been dispatched
        bool trigger = false;                 // the kind it entered as
        bool heardA = false, heardB = false;  // that side's object heard the enter
        // Taken when the pair starts touching: velocity of b minus a, points with normals a -> b.
        Vec2 enterVelocity;
        int pointCount = 0;
        ContactPoint points[2];
        std::vector<b2Contact*> live;  // touching Box2D contacts, for stay points
    };
    struct Event {
        Kind kind;
        bool trigger;
        uint64_t key;
        Ref<Collider> a, b;
        bool toA, toB;  // exit and stay: only to sides that heard the enter
        Vec2 velocity;  // b minus a
        int pointCount = 0;
        ContactPoint points[2];
    };

    BodyRec* findBodyFor(Collider& c);
    void attach(ColliderRec& c);
    void detach(ColliderRec& c);
    void buildFixtures(ColliderRec& c);
    void destroyFixtures(ColliderRec& c);
    Affine affineOf(const ColliderRec& c) const;
    void placeFromTransform(BodyRec& b);
    void bodyMoved(BodyRec& b, std::vector<ColliderRec*>& reattach);
    void wakeAround(BodyRec& b);
    void writeBack();
    void overlapPass();
    bool shapesOverlap(const ColliderRec& a, const ColliderRec& b) const;
    bool overlapQualifies(const ColliderRec& a, const ColliderRec& b) const;
    Pair& pairFor(ColliderRec& a, ColliderRec& b);
    Pair* findPair(uint64_t key);
    void capture(Pair& p, b2Contact* contact, const ColliderRec& ra);
    void reconcile();
    void dispatch();
    void deliver(const Event& e, bool sideA);
    void linkJoint(JointRec& j);
    void unlinkJoint(JointRec& j);
    void unlinkJointsOf(BodyRec& b);
    bool accepts(const ColliderRec& c, LayerMask mask, QueryTriggers triggers) const;
    void containing(b2Vec2 p, LayerMask mask, QueryTriggers triggers, bool firstOnly,
                    std::vector<ColliderRec*>& out);
    void loadSettings(const std::filesystem::path& file);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // a fixed body for hinges without a connected body
    std::array<uint32_t, 32> matrix_;
    bool matrixDirty_ = false;
    std::vector<BodyRec*> bodies_;  // rigid bodies (implicit static bodies are owned by their collider)
    std::vector<ColliderRec*> colliders_;
    std::vector<JointRec*> joints_;
    uint32_t nextColliderId_ = 0;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, size_t> pairIndex_;
    std::vector<Event> events_;
    std::vector<Event> dispatching_;  // events_ of the step being dispatched (kept for its capacity)
    bool stepping_ = false;
    bool shutdown_ = false;
};

}  // namespace sky::physics_detail
