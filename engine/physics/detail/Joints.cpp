// Hinges: a joint record for every enabled HingeJoint, linked to Box2D while both of its bodies are
// in the world and linked again whenever one of them comes back.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {

// The record is kept even when linkJoint finds a body missing, so a later link can still complete
// the hinge.
void PhysicsWorld::addJoint(HingeJoint& h) {
    JointRec* j = enter(joints_, h);
    if (!j) return;
    j->hinge = &h;
    linkJoint(*j);
}

void PhysicsWorld::removeJoint(HingeJoint& h) {
    // Unlinking has to come before the record goes, because the joints lists of both bodies hold
    // its address.
    leave(joints_, h, [&](JointRec& j) { unlinkJoint(j); });
}

void PhysicsWorld::relinkJoint(HingeJoint& h) {
    JointRec* j = joint(h.handle_);
    if (!j) return;
    unlinkJoint(*j);
    linkJoint(*j);
}

void PhysicsWorld::linkJoint(JointRec& j) {
    if (j.joint) return;
    HingeJoint& h = *j.hinge;
    Rigidbody* own = h.object().getComponent<Rigidbody>();
    BodyRec* a = own ? body(own->handle_) : nullptr;
    if (!a) return;
    BodyRec* b = nullptr;
    if (h.connectedBody) {
        b = body(h.connectedBody->handle_);
        if (!b || b == a) return;
    }
    b2Body* bodyB = b ? b->body : ground_;
    b2RevoluteJointDef def;
    b2Vec2 anchor = toB2(h.transform().transformPoint(Vec3(h.anchor)).xy());
    // Initialize derives both local anchors and the reference angle from the present poses, so the
    // hinge angle counts from zero at each link.
    def.Initialize(a->body, bodyB, anchor);
    if (!h.autoConfigureConnectedAnchor) {
        Vec2 world =
            b ? h.connectedBody->transform().transformPoint(Vec3(h.connectedAnchor)).xy() : h.connectedAnchor;
        // Without a connected body the given anchor is already in world units and bodyB is the
        // ground.
        def.localAnchorB = bodyB->GetLocalPoint(toB2(world));
    }
    def.collideConnected = h.enableCollision;
    def.enableLimit = h.useLimits;
    // Limits given in reverse are put in order: lower 30 and upper -30 become -30 to 30 degrees.
    def.lowerAngle = std::min(h.lowerAngle, h.upperAngle) * kDeg2Rad;
    def.upperAngle = std::max(h.lowerAngle, h.upperAngle) * kDeg2Rad;
    def.enableMotor = h.useMotor;
    def.motorSpeed = h.motorSpeed * kDeg2Rad;
    // Torque holds length squared, hence the division by the unit scale twice.
    def.maxMotorTorque = std::max(0.0f, h.maxMotorTorque) / (kUnitsPerMetre * kUnitsPerMetre);
    j.joint = world_->CreateJoint(&def);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    // The ground has no BodyRec, so a hinge to it is listed on its own body alone.
    if (b) b->joints.push_back(&j);
    h.linked_ = true;
}

void PhysicsWorld::unlinkJoint(JointRec& j) {
    if (!j.joint) return;
    world_->DestroyJoint(j.joint);
    j.joint = nullptr;
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = j.b = nullptr;
    j.hinge->linked_ = false;
}

void PhysicsWorld::unlinkJointsOf(BodyRec& b) {
    // Works on a copy, since unlinkJoint erases from b.joints during the loop.
    std::vector<JointRec*> js = b.joints;
    for (JointRec* j : js) unlinkJoint(*j);
}

}  // namespace sky::physics_detail
