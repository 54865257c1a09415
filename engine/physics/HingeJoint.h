// A hinge: pins the Rigidbody on this object to `connectedBody` (or to a fixed point of the world when
// none is set) at `anchor`, letting them turn about it. `anchor` is in this object's local units;
// `connectedAnchor` is in the connected body's local units, or in world units without one; with
// `autoConfigureConnectedAnchor` it is worked out so that the hinge starts where `anchor` is.
// Optional angle limits (degrees, relative to the starting angle) and a motor (degrees per second,
// torque limit in the units of Rigidbody::addTorque). The two bodies do not collide unless
// `enableCollision` is set. The hinge is made when both bodies are in the world and remade whenever
// one of them comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/Handle.h"

namespace sky {

class Rigidbody;
template <class T>
class TypeBuilder;

namespace physics_detail {
struct JointRec;
class PhysicsWorld;
}  // namespace physics_detail

class HingeJoint final : public Component {
public:
    ~HingeJoint() override;
    void onEnable() override;
    void onDisable() override;

    Ref<Rigidbody> connectedBody;
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;

    // The hinge exists in the physics world.
    bool connected() const;
    // The joint angle in degrees (connected body relative to this one), 0 when not connected.
    float jointAngle() const;
    // Remakes the hinge from the fields above after they were changed.
    void refresh();

    static void registerFields(TypeBuilder<HingeJoint>& t);

private:
    friend class physics_detail::PhysicsWorld;
    // The hinge's record in the physics world, or nullptr while it is out of the world.
    physics_detail::JointRec* rec() const;
    physics_detail::Handle handle_;
    bool linked_ = false;
};

}  // namespace sky
