// A rigid body: makes its object move under physics and carries every collider on the object and
// on its children (down to the next Rigidbody).
//
// Types: Dynamic (moved by gravity, forces and contacts), Kinematic (moved only by its velocity or by
// the game; pushes dynamic bodies, is not pushed) and Static (never moves by itself). The type may
// change at any time; `setKinematic(false)` makes a kinematic body dynamic again.
//
// Units are the game's: positions in world units, velocities in world units per second, angles in
// degrees and angular velocities in degrees per second; mass in mass units, a force in mass x world
// units / s^2, an impulse in mass x world units / s, torque in mass x world units^2 x radians / s^2.
// Inside, Box2D works in metres of 50 world units.
//
// The mass is the `mass` field, set explicitly: the colliders only place the centre of mass and spread
// the rotational inertia. Drag damps the velocity each step by 1 / (1 + step x drag).
//
// Pose: after every physics step the body's position and angle are written to its transform (z and the
// rest of the 3D rotation are kept); when the game moves the transform (or a parent of it) the body
// jumps there before the next step or query. The body's angle is the direction of the object's x axis
// in the world, which is eulerAngles().z for an object that is not mirrored.
//
// Interpolate: pictures draw the body, and everything below it, between its poses at the end of the
// last two physics steps (see engine/core/Interpolation.h), so that its motion is even at any frame
// rate; game code still reads the real pose. Set it on bodies the eye follows.
//
// A disabled Rigidbody counts as absent: its colliders go to the next body up, or become static.
// A body out of the world (its object inactive) keeps what it is given: a velocity set then is the
// body's velocity when it enters; forces and impulses given then are dropped. Leaving the world
// clears the velocity, so a pooled object comes back at rest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/Handle.h"

namespace sky {

template <class T>
class TypeBuilder;

namespace physics_detail {
struct BodyRec;
class PhysicsWorld;
}  // namespace physics_detail

enum class BodyType { Dynamic, Kinematic, Static };

// How pictures draw the body between physics steps.
enum class RigidbodyInterpolation { None, Interpolate };

// Continuous force (applied over the next step, scaled by it) or an instant change of momentum.
enum class ForceMode { Force, Impulse };

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    // true: Kinematic; false: Dynamic.
    void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    float mass() const { return mass_; }
    // Clamped to at least 0.0001; values that are not finite are ignored (logged).
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    // Continuous collision against other moving bodies too (fast small bodies); static ground is
    // always swept.
    bool bullet() const { return bullet_; }
    void setBullet(bool bullet);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation interpolation);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    // The velocity of the body at a world point (its spin included).
    Vec2 pointVelocity(Vec2 worldPoint) const;

    // The body's origin (its object's position) and angle; setting them moves the body and the
    // transform at once.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;  // degrees
    void setRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    // Forces and impulses in world axes, at the centre of mass or at a world point (which also turns
    // the body); the relative forms take the force in the body's own axes. Ignored for bodies that are
    // not dynamic and for values that are not finite.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    void addRelativeForceAtPosition(Vec2 localForce, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    // Sleeping: a body at rest stops being simulated until something touches, pushes or moves it.
    bool isSleeping() const;
    void sleep();
    void wakeUp();
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);

    // The body is in the physics world (its object is active and the component enabled).
    bool simulated() const { return rec() != nullptr; }

    static void registerFields(TypeBuilder<Rigidbody>& t);

private:
    friend class physics_detail::PhysicsWorld;
    // The body's record in the physics world, or nullptr while it is out of the world.
    physics_detail::BodyRec* rec() const;
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    bool sleepingAllowed_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    // Kept while the body is out of the world, given to it when it enters.
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    physics_detail::Handle handle_;
    bool leaving_ = false;  // onDisable is taking it out of the world
};

}  // namespace sky
