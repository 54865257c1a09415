// The overlap pass: trigger pairs Box2D does not report (no dynamic body on either side) are found
// by testing the shapes of kinematic colliders, and of static ones the game moved, after each step.
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {

// Two colliders on one body never pair, and a dynamic body on either side leaves the pair to
// Box2D's own contacts. At least one side must be a trigger, and the layer matrix must let the two
// layers meet.
bool PhysicsWorld::overlapQualifies(const ColliderRec& a, const ColliderRec& b) const {
    if (!a.body || !b.body || a.body == b.body || a.fixtures.empty() || b.fixtures.empty()) return false;
    if (a.body->dynamic() || b.body->dynamic()) return false;
    if (!a.collider->isTrigger_ && !b.collider->isTrigger_) return false;
    return collides(a.layer, b.layer);
}

bool PhysicsWorld::shapesOverlap(const ColliderRec& a, const ColliderRec& b) const {
    const b2Transform& xa = a.body->body->GetTransform();
    const b2Transform& xb = b.body->body->GetTransform();
    for (b2Fixture* fa : a.fixtures)
        for (int32 ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia)
            for (b2Fixture* fb : b.fixtures)
                for (int32 ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
                    // The bounding boxes are a cheap first test; the exact shape test runs just
                    // for children whose boxes meet.
                    if (!b2TestOverlap(fa->GetAABB(ia), fb->GetAABB(ib))) continue;
                    if (b2TestOverlap(fa->GetShape(), ia, fb->GetShape(), ib, xa, xb)) return true;
                }
    return false;
}

void PhysicsWorld::overlapPass() {
    // Pairs this pass found last time are tested again; movers look for new ones.
    for (Pair& p : pairs_) {
        if (!p.overlap) continue;
        // The mark is cleared first, so a pair whose record is gone or which no longer qualifies
        // ends up not overlapping.
        p.overlap = false;
        ColliderRec* a = collider(p.recA);
        ColliderRec* b = collider(p.recB);
        if (a && b && overlapQualifies(*a, *b)) p.overlap = shapesOverlap(*a, *b);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRec* c = colliders_.live()[i];
        if (!c->body || c->fixtures.empty()) {
            c->moved = false;
            c->settled = true;
            continue;
        }
        // A static collider the game moved searches in one pass only, as the flag is cleared
        // below. If it then rests on a trigger, the loop above keeps that pair alive by testing it
        // again.
        const bool mover = c->body->body->GetType() == b2_kinematicBody || c->moved;
        c->moved = false;
        c->settled = true;
        if (!mover) continue;
        const b2Transform& xc = c->body->body->GetTransform();
        for (b2Fixture* f : c->fixtures)
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
                queryProxies(*world_, f->GetAABB(child), [&](b2FixtureProxy* proxy) {
                    ColliderRec* o = recOf(proxy->fixture);
                    if (o == c || !overlapQualifies(*c, *o)) return true;
                    // Two kinematic colliders find each other from both sides, and a collider may
                    // have several fixtures; a pair already marked needs no second shape test.
                    if (Pair* p = findPair(pairKey(c->id, o->id)); p && p->overlap) return true;
                    if (b2TestOverlap(f->GetShape(), child, proxy->fixture->GetShape(), proxy->childIndex, xc,
                                      o->body->body->GetTransform()))
                        pairFor(*c, *o).overlap = true;
                    return true;
                });
    }
}

}  // namespace sky::physics_detail
