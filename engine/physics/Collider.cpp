/*
 * Holds the fields shared by the colliders and reports their changes to the current physics world.
 * Enabling adds the collider to that world; disabling or destroying it takes it out. In between,
 * rec() finds the world's record through handle_, and the setters notify the world only if there
 * is one; otherwise they just store the value.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky {

using physics_detail::ColliderRec;
using physics_detail::PhysicsWorld;

Collider::~Collider() {
    if (auto* w = PhysicsWorld::current()) w->removeCollider(*this);
}

ColliderRec* Collider::rec() const {
    auto* w = PhysicsWorld::current();
    return w ? w->collider(handle_) : nullptr;
}

void Collider::onEnable() {
    if (auto* w = PhysicsWorld::current()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = PhysicsWorld::current()) w->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // With a record, its body is the answer even when null. The walk up the parents serves only a
    // collider out of the world, and starts at its own object so that the nearest enabled body
    // wins.
    if (const ColliderRec* c = rec()) return c->body ? c->body->rb : nullptr;
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (rec()) PhysicsWorld::current()->colliderMaterialChanged(*this);
}

void Collider::setOffset(Vec2 offset) {
    // A refused offset does not reset warned_, so repeated bad values log once until a change is
    // accepted.
    if (!physics_detail::finite(offset)) return warnShape("offset is not a finite number; kept");
    offset_ = offset;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    if (!std::isfinite(friction)) return;
    friction_ = friction;
    if (rec()) PhysicsWorld::current()->colliderMaterialChanged(*this);
}

void Collider::setBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) return;
    bounciness_ = bounciness;
    if (rec()) PhysicsWorld::current()->colliderMaterialChanged(*this);
}

bool Collider::overlapPoint(Vec2 p) const {
    if (!rec() || !physics_detail::finite(p)) return false;
    PhysicsWorld::current()->sync();
    // Looked up afresh rather than kept across sync(); a record missing by then counts as outside.
    const ColliderRec* c = rec();
    if (!c) return false;
    for (b2Fixture* f : c->fixtures)
        if (f->TestPoint(physics_detail::toB2(p))) return true;
    return false;
}

void Collider::shapeChanged() {
    // Cleared before the rebuild, so that a problem met during it can be logged again.
    warned_ = false;
    if (rec()) PhysicsWorld::current()->rebuildCollider(*this);
}

void Collider::warnShape(const std::string& what) const {
    if (warned_) return;
    warned_ = true;
    logWarning(typeName(), " on ", object().path(), ": ", what);
}

void Collider::registerFields(TypeBuilder<Collider>& t) {
    t.field("offset", &Collider::offset_)
        .field("isTrigger", &Collider::isTrigger_)
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_)
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
}

SKY_COMPONENT(Collider) {
    Collider::registerFields(t);
}

}  // namespace sky
