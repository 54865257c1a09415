// Keeping bodies and transforms in step: a transform the game moved places its body (or reshapes
// its colliders) before the next step or query; after a step the moving bodies' poses are written
// back to their transforms.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {

// Angle and rotation are stored as a pair from the same moment, because writePose later turns
// b.rotation by the difference from b.angle. The stored version makes sync pass over this body
// until its transform changes again.
void PhysicsWorld::placeFromTransform(BodyRec& b) {
    Vec3 p = b.transform->position();
    Quat q = b.transform->rotation();
    b.angle = angleOf(q);
    b.rotation = q;
    b.body->SetTransform(toB2(p.xy()), b.angle);
    b.version = b.transform->version();
}

// Only x and y come from Box2D; z stays as the transform has it. The turn since placeFromTransform
// is applied about the z axis on top of the stored rotation, so a tilt out of the plane survives.
// With b.angle 0.5 and a body angle of 0.75 the turn is 0.25 radians, about 14.3 degrees. The
// stored pair is left alone, so rounding does not build up from step to step.
void PhysicsWorld::writePose(BodyRec& b) {
    const b2Vec2& p = b.body->GetPosition();
    Vec3 cur = b.transform->position();
    Vec2 np = fromB2(p);
    if (np.x != cur.x || np.y != cur.y) b.transform->setPosition({np.x, np.y, cur.z});
    float a = b.body->GetAngle();
    if (a != b.angle)
        b.transform->setRotation(Quat::angleAxis((a - b.angle) * kRad2Deg, {0, 0, 1}) * b.rotation);
    // Read after the setters, so that sync does not take this write for a move by the game.
    b.version = b.transform->version();
    for (ColliderRec* c : b.colliders) c->version = c->transform->version();
}

void PhysicsWorld::writeBack() {
    for (BodyRec* b : bodies_.live()) {
        if (b->body->GetType() == b2_staticBody || !b->body->IsAwake()) continue;
        writePose(*b);
    }
}

void PhysicsWorld::wakeAround(BodyRec& b) {
    for (ColliderRec* c : b.colliders)
        for (b2Fixture* f : c->fixtures)
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                queryProxies(*world_, f->GetAABB(i), [](b2FixtureProxy* p) {
                    b2Body* other = p->fixture->GetBody();
                    if (other->GetType() == b2_dynamicBody && !other->IsAwake()) other->SetAwake(true);
                    return true;
                });
}

void PhysicsWorld::bodyMoved(BodyRec& b, std::vector<ColliderRec*>& reattach) {
    placeFromTransform(b);
    const bool driven = !b.dynamic();
    for (ColliderRec* c : b.colliders) {
        // Only queued here: changing bodies while b.colliders is being walked could upset the
        // loop.
        if (c->object->parent() != c->parent) {
            reattach.push_back(c);
            continue;
        }
        reshape(*c);
        c->version = c->transform->version();
        if (driven && c->settled) c->moved = true;
    }
    if (driven) wakeAround(b);
}

void PhysicsWorld::sync() {
    if (shutdown_) return;
    if (matrixDirty_) {
        matrixDirty_ = false;
        for (ColliderRec* c : colliders_.live())
            for (b2Fixture* f : c->fixtures) f->Refilter();
    }
    std::vector<ColliderRec*> reattach;
    // A body brought in early by a collider whose object then went inactive never heard onDisable.
    for (size_t i = 0; i < bodies_.size();) {
        // The index stays put after a removal, because the last record takes the freed place and
        // still has to be looked at.
        Rigidbody* rb = bodies_.live()[i]->rb;
        if (!rb->isActiveAndEnabled()) {
            removeBody(*rb);
            continue;
        }
        ++i;
    }
    // Bodies go first: bodyMoved also refreshes the versions of the colliders it reshapes, so the
    // loop below skips those.
    for (BodyRec* b : bodies_.live())
        if (b->transform->version() != b->version) bodyMoved(*b, reattach);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRec* c = colliders_.live()[i];
        if (c->object->layer() != c->layer) {
            c->layer = c->object->layer();
            for (b2Fixture* f : c->fixtures) f->Refilter();
        }
        if (!c->body || c->transform->version() == c->version) continue;
        if (c->object->parent() != c->parent) {
            reattach.push_back(c);
            continue;
        }
        // An implicit static body is not in bodies_, so its move is noticed through its collider.
        if (c->ownBody) {
            bodyMoved(*c->ownBody, reattach);
            continue;
        }
        reshape(*c);
        c->version = c->transform->version();
        if (!c->body->dynamic() && c->settled) c->moved = true;
    }
    for (ColliderRec* c : reattach) {
        if (!c->body) continue;
        detach(*c);
        attach(*c);
        c->moved = c->settled;
    }
}

}  // namespace sky::physics_detail
