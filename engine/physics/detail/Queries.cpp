// Queries: rays and circle and point overlaps against the colliders, in world units.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {
namespace {
// Box2D casts rays at chains from both faces; a one-sided chain should only be hit on its colliding
// face, whose normal is the right of each edge's direction.
bool hitsBackOfChain(const b2Fixture* f, const b2Vec2& point, const b2Vec2& dir) {
    // Other shapes have no back face, so their hits always stand.
    if (f->GetShape()->GetType() != b2Shape::e_chain) return false;
    auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
    // The chain's vertices are local to the body, so the hit point is brought there too. The
    // direction is only rotated, since a position offset means nothing to it.
    b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), point);
    b2Vec2 localDir = b2MulT(f->GetBody()->GetTransform().q, dir);
    float best = b2_maxFloat;
    b2Vec2 front(0, 0);
    // The fixture does not say which edge was hit, so the edge nearest to the hit point is taken.
    // The point is projected onto each edge and clamped to its ends; an edge of no length is
    // measured from its first vertex, which avoids dividing by zero.
    for (int32 i = 0; i + 1 < chain->m_count; ++i) {
        b2Vec2 a = chain->m_vertices[i], b = chain->m_vertices[i + 1];
        b2Vec2 e = b - a;
        float len2 = b2Dot(e, e);
        float t = len2 > 0 ? b2Clamp(b2Dot(local - a, e) / len2, 0.0f, 1.0f) : 0;
        float d = b2DistanceSquared(local, a + t * e);
        if (d < best) {
            best = d;
            // The right-hand normal: an edge along (1, 0) gives (0, -1). A ray going down, (0,
            // -1), then has a dot product of 1 and hits the back; one going up has -1 and hits the
            // front. A ray along the edge gives 0 and is kept.
            front = b2Vec2(e.y, -e.x);
        }
    }
    return b2Dot(front, localDir) > 0;
}
}  // namespace

bool PhysicsWorld::accepts(const ColliderRec& c, LayerMask mask, QueryTriggers triggers) const {
    if (!mask.contains(c.object->layer())) return false;
    return triggers == QueryTriggers::Include || !c.collider->isTrigger_;
}

// Reads the world as it stands, so callers run sync first. The tiny box only picks candidates from
// the broad phase, and TestPoint decides. A collider with several fixtures is listed once. Chains
// enclose no area in Box2D, so they are not found here.
void PhysicsWorld::containing(b2Vec2 p, LayerMask mask, QueryTriggers triggers, bool firstOnly,
                              std::vector<ColliderRec*>& out) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = p + b2Vec2(1e-5f, 1e-5f);
    queryProxies(*world_, box, [&](b2FixtureProxy* proxy) {
        ColliderRec* c = recOf(proxy->fixture);
        if (std::find(out.begin(), out.end(), c) != out.end() || !accepts(*c, mask, triggers)) return true;
        if (!proxy->fixture->TestPoint(p)) return true;
        out.push_back(c);
        return !firstOnly;
    });
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float distance, LayerMask mask,
                                 QueryTriggers triggers) {
    RaycastHit hit;
    // An infinite distance passes this check and is cut to kMaxRayLength below; NaN could not be
    // cut that way.
    if (!finite(origin) || !finite(dir) || std::isnan(distance) || dir.sqrLength() <= 0) return hit;
    sync();
    Vec2 n = dir.normalized();
    distance = std::min(distance, kMaxRayLength);
    std::vector<ColliderRec*> inside;
    // Box2D does not report a solid shape that the ray starts inside, so the origin is tested
    // separately. Such a collider wins over everything further along, with a normal pointing back
    // against the ray.
    containing(toB2(origin), mask, triggers, true, inside);
    if (!inside.empty()) {
        hit.collider = inside.front()->collider;
        hit.point = origin;
        hit.normal = -n;
        return hit;
    }
    if (!(distance > 0)) return hit;
    struct Closest : b2RayCastCallback {
        PhysicsWorld* w;
        LayerMask mask;
        QueryTriggers triggers;
        b2Vec2 dir;
        ColliderRec* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        // Returning -1 ignores the fixture; returning the fraction shortens the ray to this hit.
        // Box2D reports in no set order, but after a hit at 0.6 one at 0.8 is cut off while one at
        // 0.3 replaces it, so the last hit stored is the nearest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& nrm, float frac) override {
            ColliderRec* c = recOf(f);
            if (!w->accepts(*c, mask, triggers) || hitsBackOfChain(f, p, dir)) return -1;
            best = c;
            point = p;
            normal = nrm;
            fraction = frac;
            return frac;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.dir = b2Vec2(n.x, n.y);
    world_->RayCast(&cb, toB2(origin), toB2(origin + n * distance));
    if (!cb.best) return hit;
    hit.collider = cb.best->collider;
    hit.point = fromB2(cb.point);
    hit.normal = {cb.normal.x, cb.normal.y};
    hit.fraction = cb.fraction;
    // The cast runs in metres, but a fraction has no unit: 0.25 of a distance of 200 is 50 world
    // units.
    hit.distance = cb.fraction * distance;
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 dir, float distance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    if (!finite(origin) || !finite(dir) || std::isnan(distance) || dir.sqrLength() <= 0) return hits;
    sync();
    Vec2 n = dir.normalized();
    distance = std::min(distance, kMaxRayLength);
    std::vector<ColliderRec*> inside;
    containing(toB2(origin), mask, triggers, false, inside);
    // Colliders around the origin lead the result, ahead of the sorted hits.
    for (ColliderRec* c : inside) {
        RaycastHit h;
        h.collider = c->collider;
        h.point = origin;
        h.normal = -n;
        hits.push_back(h);
    }
    if (!(distance > 0)) return hits;
    struct All : b2RayCastCallback {
        PhysicsWorld* w;
        LayerMask mask;
        QueryTriggers triggers;
        const std::vector<ColliderRec*>* inside;
        b2Vec2 dir;
        struct Found {
            ColliderRec* c;
            b2Vec2 point, normal;
            float fraction;
        };
        std::vector<Found> found;
        // Unlike the callback in raycast, this returns 1 to keep the ray at full length, so that
        // hits behind a nearer one are still reported. Colliders already listed as inside are left
        // out, and a collider made of several fixtures keeps just its nearest hit.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& nrm, float frac) override {
            ColliderRec* c = recOf(f);
            if (!w->accepts(*c, mask, triggers) || hitsBackOfChain(f, p, dir)) return -1;
            if (std::find(inside->begin(), inside->end(), c) != inside->end()) return 1;
            for (Found& x : found)
                if (x.c == c) {
                    if (frac < x.fraction) x = {c, p, nrm, frac};
                    return 1;
                }
            found.push_back({c, p, nrm, frac});
            return 1;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.inside = &inside;
    cb.dir = b2Vec2(n.x, n.y);
    world_->RayCast(&cb, toB2(origin), toB2(origin + n * distance));
    std::stable_sort(cb.found.begin(), cb.found.end(),
                     [](auto& x, auto& y) { return x.fraction < y.fraction; });
    for (auto& f : cb.found) {
        RaycastHit h;
        h.collider = f.c->collider;
        h.point = fromB2(f.point);
        h.normal = {f.normal.x, f.normal.y};
        h.fraction = f.fraction;
        h.distance = f.fraction * distance;
        hits.push_back(h);
    }
    return hits;
}

// Bad input leaves `out` as it was; results are appended, without clearing what the caller had
// there. A radius of zero is allowed.
void PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask mask, QueryTriggers triggers,
                                 bool firstOnly, std::vector<Collider*>& out) {
    if (!finite(centre) || !std::isfinite(radius) || radius < 0) return;
    sync();
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = radius / kUnitsPerMetre;
    b2AABB box;
    // The circle's centre is already in m_p as a world position, so its transform has to be the
    // identity; anything else would shift it twice.
    circle.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    const b2Transform identity(b2Vec2_zero, b2Rot(0));
    std::vector<ColliderRec*> found;
    queryProxies(*world_, box, [&](b2FixtureProxy* proxy) {
        ColliderRec* c = recOf(proxy->fixture);
        if (!accepts(*c, mask, triggers) || std::find(found.begin(), found.end(), c) != found.end())
            return true;
        // Tests the one child this proxy stands for, such as a single edge of a chain. A miss does
        // not rule the collider out, because another of its proxies may still overlap.
        if (!b2TestOverlap(&circle, 0, proxy->fixture->GetShape(), proxy->childIndex, identity,
                           proxy->fixture->GetBody()->GetTransform()))
            return true;
        found.push_back(c);
        return !firstOnly;
    });
    for (ColliderRec* c : found) out.push_back(c->collider);
}

void PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers, bool firstOnly,
                                std::vector<Collider*>& out) {
    if (!finite(point)) return;
    sync();
    std::vector<ColliderRec*> found;
    containing(toB2(point), mask, triggers, firstOnly, found);
    for (ColliderRec* c : found) out.push_back(c->collider);
}

}  // namespace sky::physics_detail
