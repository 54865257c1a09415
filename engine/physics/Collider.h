// The base of every collider: a shape on a scene object that takes part in the physics world.
//
// A collider belongs to the nearest enabled Rigidbody on its own object or on a parent; with none it
// is static and moves only when the game moves its transform. Its shape is the collider's own points
// mapped through the object's full transform relative to that body, so scale, child offsets and the
// 180-degree turn about y that mirrors a 2D object all shape what the physics sees.
//
// Contacts are dispatched after each physics step to every component of the collider's object and,
// when its body sits on a parent object, to every component of that object too:
// - trigger contacts (either collider `isTrigger`): onTriggerEnter / onTriggerStay / onTriggerExit with
//   the other collider;
// - solid contacts: onCollisionEnter / onCollisionStay / onCollisionExit with a Collision.
// Enter comes once when a pair starts touching, stay at every later step while it touches (collision
// stay is skipped while both bodies sleep), exit once when it stops. A collider that is disabled,
// deactivated or destroyed ends its pairs: the other side hears the exit after the next step; the side
// that went away hears nothing more. Enter and stay are skipped when either collider is no longer
// active and enabled at the moment of the call (so one disabled by an earlier callback of the same
// dispatch hears no more that step); every callback is skipped for objects destroyed or deactivated
// meanwhile. A side hears stay and exit only after it heard the enter. Changing `isTrigger` while a
// pair touches gives the old kind's exit and the new kind's enter. Components are called whether or not
// they are enabled (as the usual 2D engines do); a callback may create, move and destroy objects.
//
// Layers: the pair's two objects' layers (SceneObject::layer, 0-31) must collide in the layer matrix
// of content/physics.json (see Physics.h); a layer change takes effect at the next physics step.
//
// Shape fields are set from content or through the setters; a setter rebuilds the shape at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/Handle.h"

namespace sky {

class Rigidbody;
template <class T>
class TypeBuilder;

namespace physics_detail {
struct ColliderRec;
class PhysicsWorld;
}  // namespace physics_detail

struct ContactPoint {
    Vec2 point;        // world units
    Vec2 normal;       // unit, pointing from the other collider towards this one
    float separation;  // world units; negative when the shapes overlap
};

// A solid contact as one side sees it. The pointers are valid during the callback only; keep a
// Ref if the other object is needed later.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    SceneObject* object = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;   // the other collider's body; nullptr for a collider without one
    Collider* ownCollider = nullptr;  // this side's collider
    // The other body's velocity minus this side's, world units per second; on enter it is taken
    // before the step resolved the impact, so its length is the impact speed.
    Vec2 relativeVelocity;
    int contactCount = 0;
    ContactPoint contacts[2];
};

class Collider : public Component {
public:
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    // The body that carries this collider: the nearest enabled Rigidbody on the object or a parent
    // (nullptr for a static collider without one).
    Rigidbody* attachedRigidbody() const;

    bool isTrigger() const { return isTrigger_; }
    // Switches between trigger and solid at once; touching pairs change kind at the next step.
    void setTrigger(bool trigger);
    // Shifts the shape within the object's own frame, in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    // Restitution, 0 (no bounce) to 1.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // True if the world point lies inside the shape (edges have no inside).
    bool overlapPoint(Vec2 worldPoint) const;

    // For the physics world: the collider's shape in its own local units (before the transform).
    struct Shape {
        enum Kind { Circle, Polygon, Chain } kind = Circle;
        std::vector<Vec2> points;  // circle: the centre; polygon: the outline; chain: the points
        float radius = 0;
        bool loop = false;      // chain: closed
        bool oneSided = false;  // chain: collides from the left of the point order only
    };
    virtual void describe(std::vector<Shape>& out) const = 0;

    static void registerFields(TypeBuilder<Collider>& t);

protected:
    // Rebuilds the shape in the physics world after a change of shape fields.
    void shapeChanged();
    // A content or setter problem with the shape is logged once per change, naming the object.
    void warnShape(const std::string& what) const;

private:
    friend class physics_detail::PhysicsWorld;
    // The collider's record in the physics world, or nullptr while it is out of the world.
    physics_detail::ColliderRec* rec() const;
    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    physics_detail::Handle handle_;
    mutable bool warned_ = false;
};

}  // namespace sky
