#include "engine/physics/HingeJoint.h"

#include "engine/core/Register.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky {

using physics_detail::PhysicsWorld;

HingeJoint::~HingeJoint() {
    if (rec_)
        if (auto* w = PhysicsWorld::current()) w->removeJoint(*this);
}

void HingeJoint::onEnable() {
    if (auto* w = PhysicsWorld::current()) w->addJoint(*this);
}

void HingeJoint::onDisable() {
    if (auto* w = PhysicsWorld::current()) w->removeJoint(*this);
}

void HingeJoint::refresh() {
    if (rec_) PhysicsWorld::current()->relinkJoint(*this);
}

float HingeJoint::jointAngle() const {
    if (!rec_ || !rec_->joint) return 0;
    return static_cast<b2RevoluteJoint*>(rec_->joint)->GetJointAngle() * kRad2Deg;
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
