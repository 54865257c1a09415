// Inside engine/physics only (included by its .cpp files, never by other headers): the module that
// holds the Box2D world and owns the records of bodies, colliders and hinges (see Records.h). Its
// work is split by concern, one file each:
//   PhysicsWorld.cpp  the module, its settings and the order of a physics step
//   Bodies.cpp        rigid bodies and their mass
//   Colliders.cpp     colliders: which body carries them, and their Box2D fixtures
//   Poses.cpp         keeping bodies and transforms in step both ways
//   Contacts.cpp      contact pairs, their enter / stay / exit and the callbacks to the game
//   Overlaps.cpp      the overlap pass for trigger pairs Box2D does not report
//   Joints.cpp        hinges
//   Queries.cpp       rays and overlap queries
//   Outlines.cpp      collider outlines for debug drawing
// The Box2D objects are made and destroyed outside Box2D's step, so callbacks may add and remove
// anything.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Module.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/Slots.h"

namespace sky::physics_detail {

// The key of a pair of colliders by their ids, in either order.
inline uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

class PhysicsWorld final : public Module, public b2ContactListener, public b2ContactFilter {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    // The running engine's world; components reach their records through it.
    static PhysicsWorld* current() { return current_; }

    void onPhysicsStep(float step) override;
    void onShutdown() override;

    b2World& world() { return *world_; }

    // The records components name by their handles; nullptr for a handle whose record is gone.
    BodyRec* body(Handle h) const { return bodies_.get(h); }
    ColliderRec* collider(Handle h) const { return colliders_.get(h); }
    JointRec* joint(Handle h) const { return joints_.get(h); }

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
        Handle recA, recB;  // the sides' records, while they live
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

    // A component entering the world gets a record named by its handle; none while it has one or
    // the engine is shutting down.
    template <class Rec, class Owner>
    Rec* enter(Slots<Rec>& slots, Owner& owner) {
        if (slots.get(owner.handle_) || shutdown_) return nullptr;
        Rec& rec = slots.add();
        owner.handle_ = rec.handle;
        return &rec;
    }
    // A component leaving the world: `unlink` takes its record out of Box2D and the other records,
    // then the record goes and the handle is cleared.
    template <class Rec, class Owner, class Unlink>
    void leave(Slots<Rec>& slots, Owner& owner, Unlink unlink) {
        Rec* rec = slots.get(owner.handle_);
        if (!rec) return;
        unlink(*rec);
        owner.handle_ = {};
        slots.remove(rec->handle);
    }

    // Bodies.
    BodyRec* findBodyFor(Collider& c);
    // Colliders.
    void attach(ColliderRec& c);
    void detach(ColliderRec& c);
    void buildFixtures(ColliderRec& c);
    void destroyFixtures(ColliderRec& c);
    void remakeFixtures(ColliderRec& c);
    // Remakes the fixtures when the collider's place on its body changed.
    void reshape(ColliderRec& c);
    Affine affineOf(const ColliderRec& c) const;
    // Poses.
    void placeFromTransform(BodyRec& b);
    void bodyMoved(BodyRec& b, std::vector<ColliderRec*>& reattach);
    void wakeAround(BodyRec& b);
    void writeBack();
    // Contacts.
    Pair& pairFor(ColliderRec& a, ColliderRec& b);
    Pair* findPair(uint64_t key);
    void reconcile();
    void dispatch();
    void deliver(const Event& e, bool sideA);
    // Overlaps.
    void overlapPass();
    bool shapesOverlap(const ColliderRec& a, const ColliderRec& b) const;
    bool overlapQualifies(const ColliderRec& a, const ColliderRec& b) const;
    // Joints.
    void linkJoint(JointRec& j);
    void unlinkJoint(JointRec& j);
    void unlinkJointsOf(BodyRec& b);
    // Queries.
    bool accepts(const ColliderRec& c, LayerMask mask, QueryTriggers triggers) const;
    void containing(b2Vec2 p, LayerMask mask, QueryTriggers triggers, bool firstOnly,
                    std::vector<ColliderRec*>& out);
    // Settings.
    void loadSettings(const std::filesystem::path& file);

    static inline PhysicsWorld* current_ = nullptr;
    Engine& engine_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // a fixed body for hinges without a connected body
    std::array<uint32_t, 32> matrix_;
    bool matrixDirty_ = false;
    Slots<BodyRec> bodies_;  // rigid bodies (implicit static bodies are owned by their collider)
    Slots<ColliderRec> colliders_;
    Slots<JointRec> joints_;
    uint32_t nextColliderId_ = 0;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, size_t> pairIndex_;
    std::vector<Event> events_;
    std::vector<Event> dispatching_;  // events_ of the step being dispatched (kept for its capacity)
    bool stepping_ = false;
    bool shutdown_ = false;
};

}  // namespace sky::physics_detail
