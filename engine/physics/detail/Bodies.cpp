// Rigid bodies: their records and Box2D bodies, the colliders they gather, and their mass.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {
namespace {
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

BodyRec* PhysicsWorld::findBodyFor(Collider& c) {
    for (SceneObject* o = &c.object(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (!rb) continue;
            if (BodyRec* b = body(rb->handle_)) return b;
            // A body later in its object's component list than this collider: bring it in now rather
            // than building the collider twice.
            if (rb->enabled() && !rb->leaving_ && o->activeInHierarchy() && !o->destroying()) {
                addBody(*rb);
                if (BodyRec* b = body(rb->handle_)) return b;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    BodyRec* rec = enter(bodies_, rb);
    if (!rec) return;
    BodyRec& b = *rec;
    b.rb = &rb;
    b.transform = &rb.transform();
    b2BodyDef def;
    def.type = toB2(rb.bodyType_);
    Vec3 p = b.transform->position();
    b.rotation = b.transform->rotation();
    b.angle = angleOf(b.rotation);
    def.position = toB2(p.xy());
    def.angle = b.angle;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = std::max(0.0f, rb.drag_);
    def.angularDamping = std::max(0.0f, rb.angularDrag_);
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.bullet = rb.bullet_;
    def.allowSleep = rb.sleepingAllowed_;
    b.body = world_->CreateBody(&def);
    b.version = b.transform->version();

    // Colliders below that were waiting on a body further up, or were static, now belong here.
    for (Collider* c : rb.object().getComponentsInChildren<Collider>()) {
        ColliderRec* cr = collider(c->handle_);
        if (!cr || cr->body == &b) continue;
        if (findBodyFor(*c) != &b) continue;
        detach(*cr);
        attach(*cr);
    }
    applyMass(b);
    for (JointRec* j : joints_.live())
        if (!j->joint) linkJoint(*j);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    // When the object is going inactive every collider of this body goes with it; otherwise only the
    // body left, and its colliders move to the next body up (or become static).
    const bool objectLeaving = !rb.object().activeInHierarchy();
    std::vector<ColliderRec*> orphans;
    leave(bodies_, rb, [&](BodyRec& b) {
        rb.velocity_ = {};
        rb.angularVelocity_ = 0;
        unlinkJointsOf(b);
        orphans = b.colliders;
        for (ColliderRec* c : orphans) {
            c->fixtures.clear();  // destroyed with the body, which ends their contacts
            c->body = nullptr;
        }
        world_->DestroyBody(b.body);
    });
    for (ColliderRec* c : orphans)
        if (!objectLeaving && c->collider->isActiveAndEnabled()) attach(*c);
}

void PhysicsWorld::bodyTypeChanged(BodyRec& b) {
    if (!b.rb) return;
    b2BodyType t = toB2(b.rb->bodyType_);
    if (b.body->GetType() == t) return;
    b.body->SetType(t);
    applyMass(b);
}

void PhysicsWorld::applyMass(BodyRec& b) {
    if (!b.rb || !b.dynamic()) return;
    // Box2D's vectors do not zero themselves, not even in `b2MassData{}`: a centre left unset is
    // whatever the stack held, and now and then that put a body (the dragon) at NaN.
    b2MassData sum{};
    sum.center.SetZero();
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md{};
        md.center.SetZero();
        f->GetShape()->ComputeMass(&md, 1.0f);
        sum.mass += md.mass;
        sum.center += md.mass * md.center;
        sum.I += md.I;
    }
    b2MassData out{};
    out.center.SetZero();
    out.mass = std::max(b.rb->mass_, 1e-4f);
    if (sum.mass > 0) {
        out.center = (1.0f / sum.mass) * sum.center;
        // Inertia about the centre of mass, spread as the shapes spread it, for the given mass.
        float central = (sum.I - sum.mass * b2Dot(out.center, out.center)) * (out.mass / sum.mass);
        out.I = central > 1e-12f ? central + out.mass * b2Dot(out.center, out.center) : 0;
    }
    b.body->SetMassData(&out);
}

}  // namespace sky::physics_detail
