// Inside engine/physics only: the records that tie bodies, colliders and hinges to the Box2D world,
// and the unit conversions every part of the world uses.
//
// Every live Rigidbody has a BodyRec; every live collider a ColliderRec, attached to the BodyRec of
// its nearest live Rigidbody or to an implicit static body of its own. A fixture's user data points at
// its ColliderRec. The world owns the records (see Slots.h) and makes them in onEnable and drops them
// in onDisable; a component names its record by a Handle, which finds nothing once it is dropped.
// Records point at each other only while both live: dropping one first unlinks it.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Handle.h"

namespace sky {
class SceneObject;
class Transform;
}  // namespace sky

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

// The body angle of a world rotation: the direction of the object's x axis in the plane.
inline float angleOf(Quat q) {
    Vec3 r = q * Vec3{1, 0, 0};
    if (std::fabs(r.x) < 1e-9f && std::fabs(r.y) < 1e-9f) return 0;
    return std::atan2(r.y, r.x);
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
    Handle handle;            // empty for an implicit static body
    Rigidbody* rb = nullptr;  // nullptr: the implicit static body of one collider without a Rigidbody
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    std::vector<ColliderRec*> colliders;
    std::vector<JointRec*> joints;
    uint32_t version = 0;  // the transform version the body pose matches
    float angle = 0;       // Box2D angle (radians) when `rotation` was taken
    Quat rotation;         // the transform's world rotation at that moment
    bool dynamic() const { return body && body->GetType() == b2_dynamicBody; }
};

struct ColliderRec {
    Handle handle;
    uint32_t id = 0;  // orders the two sides of a contact pair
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
};

struct JointRec {
    Handle handle;
    HingeJoint* hinge = nullptr;
    b2Joint* joint = nullptr;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
};

inline ColliderRec* recOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Calls fn(b2FixtureProxy*) for the broad-phase proxies overlapping an AABB while it returns true.
template <class F>
void queryProxies(const b2World& w, const b2AABB& box, F fn) {
    struct Query {
        const b2BroadPhase& bp;
        F fn;
        bool QueryCallback(int32 id) { return fn(static_cast<b2FixtureProxy*>(bp.GetUserData(id))); }
    };
    const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
    Query q{bp, std::move(fn)};
    bp.Query(&q, box);
}

}  // namespace sky::physics_detail
