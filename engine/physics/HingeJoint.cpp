/*
 * Registers a hinge with the current physics world while it is enabled and takes it out on
 * disabling or destruction. The settings are plain public fields, so writing one does not notify
 * the world; refresh() does that by asking for a relink. The state queries go through rec() and
 * answer false or 0 when there is no record.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Register.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky {

using physics_detail::JointRec;
using physics_detail::PhysicsWorld;

HingeJoint::~HingeJoint() {
    if (auto* w = PhysicsWorld::current()) w->removeJoint(*this);
}

JointRec* HingeJoint::rec() const {
    auto* w = PhysicsWorld::current();
    return w ? w->joint(handle_) : nullptr;
}

bool HingeJoint::connected() const {
    // A record alone is not enough: a registered hinge whose linked_ is unset still reports false.
    return rec() && linked_;
}

void HingeJoint::onEnable() {
    if (auto* w = PhysicsWorld::current()) w->addJoint(*this);
}

void HingeJoint::onDisable() {
    if (auto* w = PhysicsWorld::current()) w->removeJoint(*this);
}

void HingeJoint::refresh() {
    if (auto* w = PhysicsWorld::current()) w->relinkJoint(*this);
}

float HingeJoint::jointAngle() const {
    const JointRec* j = rec();
    // The record can exist without a Box2D joint, so both are tested.
    if (!j || !j->joint) return 0;
    return static_cast<b2RevoluteJoint*>(j->joint)->GetJointAngle() * kRad2Deg;
}

void HingeJoint::registerFields(TypeBuilder<HingeJoint>& t) {
    t.field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("connectedAnchor", &HingeJoint::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor)
        .field("enableCollision", &HingeJoint::enableCollision)
        .field("useLimits", &HingeJoint::useLimits)
        .field("lowerAngle", &HingeJoint::lowerAngle)
        .field("upperAngle", &HingeJoint::upperAngle)
        .field("useMotor", &HingeJoint::useMotor)
        .field("motorSpeed", &HingeJoint::motorSpeed)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque);
}

SKY_COMPONENT(HingeJoint) {
    HingeJoint::registerFields(t);
}

}  // namespace sky
