// Colliders: which body carries each one, and the Box2D fixtures its shape becomes on that body.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {
namespace {
Vec2 rotate(Vec2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool nearly(float a, float b, float tol) {
    return std::fabs(a - b) <= tol;
}

// Box2D fails on polygons whose corners it welds together or that have no area; keep only pieces it
// accepts as they are.
bool usablePolygon(const std::vector<b2Vec2>& v) {
    if (v.size() < 3 || v.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    // The test below comes to one full linearSlop between any two corners, twice the distance at
    // which Box2D welds, so a polygon that passes keeps all its corners.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld * weld * 4) return false;
    // Twice the signed area. The sign is dropped because a mirroring map turns the corner order
    // round. A NaN corner makes the last comparison false, so the polygon is refused.
    float area = 0;
    for (size_t i = 0; i < v.size(); ++i) area += b2Cross(v[i], v[(i + 1) % v.size()]);
    return std::fabs(area) * 0.5f > 4 * b2_linearSlop * b2_linearSlop;
}

// Drops points closer than Box2D's chain rule allows.
std::vector<b2Vec2> chainPoints(const std::vector<b2Vec2>& in, bool loop) {
    std::vector<b2Vec2> out;
    // Two linearSlop, squared. Each point is measured from the last one kept, not from its
    // neighbour in the input: with a limit of 0.5, points at 0, 0.3 and 0.6 leave 0 and 0.6.
    const float minSq = 4 * b2_linearSlop * b2_linearSlop;
    for (const b2Vec2& p : in)
        if (out.empty() || b2DistanceSquared(out.back(), p) > minSq) out.push_back(p);
    if (loop)
        while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= minSq) out.pop_back();
    return out;
}
}  // namespace

// Lets reshape ignore rounding noise, which would otherwise rebuild fixtures and end their
// contacts. The tolerance of the origin grows with its distance, as float error does: at (1000, 0)
// it is 0.001 + 0.001 = 0.002 world units.
bool Affine::near(const Affine& b) const {
    const float lin = 1e-5f;
    const float tolO = 1e-3f + 1e-6f * (std::fabs(o.x) + std::fabs(o.y));
    return nearly(ex.x, b.ex.x, lin) && nearly(ex.y, b.ex.y, lin) && nearly(ey.x, b.ey.x, lin) &&
           nearly(ey.y, b.ey.y, lin) && nearly(o.x, b.o.x, tolO) && nearly(o.y, b.o.y, tolO);
}

// The map from the collider's own frame to its body's, in world units. Sending three points
// through the transform takes in scale and mirroring; the body's pose is then taken off. A body at
// (100, 0) turned 90 degrees and a collider at (100, 50) give o = (50, 0). Needs c.body set and
// placed.
Affine PhysicsWorld::affineOf(const ColliderRec& c) const {
    const Transform& t = *c.transform;
    Vec2 o = t.transformPoint({0, 0, 0}).xy();
    Vec2 px = t.transformPoint({1, 0, 0}).xy();
    Vec2 py = t.transformPoint({0, 1, 0}).xy();
    Vec2 bp = fromB2(c.body->body->GetPosition());
    float a = c.body->body->GetAngle();
    float cs = std::cos(-a), sn = std::sin(-a);
    Affine m;
    m.o = rotate(o - bp, cs, sn);
    m.ex = rotate(px - o, cs, sn);
    m.ey = rotate(py - o, cs, sn);
    return m;
}

void PhysicsWorld::addCollider(Collider& col) {
    ColliderRec* c = enter(colliders_, col);
    if (!c) return;
    // Fresh on every entry, so a collider that left and came back makes new pairs instead of
    // matching its old ones.
    c->id = ++nextColliderId_;
    c->collider = &col;
    c->object = &col.object();
    c->transform = &col.transform();
    c->layer = c->object->layer();
    attach(*c);
}

void PhysicsWorld::removeCollider(Collider& col) {
    // The record must still be alive here: destroying a touching fixture calls EndContact, which
    // reads the record's id.
    leave(colliders_, col, [&](ColliderRec& c) { detach(c); });
}

void PhysicsWorld::attach(ColliderRec& c) {
    BodyRec* b = findBodyFor(*c.collider);
    if (collider(c.collider->handle_) != &c) return;  // bringing the body in already attached it
    if (c.body) return;
    // With no Rigidbody to carry it, the collider gets a static body of its own, whose `rb` stays
    // null. It is placed before affineOf runs below, because that reads the body's pose.
    if (!b) {
        c.ownBody = std::make_unique<BodyRec>();
        b = c.ownBody.get();
        b->transform = c.transform;
        b2BodyDef def;
        def.type = b2_staticBody;
        b->body = world_->CreateBody(&def);
        placeFromTransform(*b);
    }
    c.body = b;
    b->colliders.push_back(&c);
    c.parent = c.object->parent();
    c.affine = affineOf(c);
    c.version = c.transform->version();
    buildFixtures(c);
    if (b->rb) applyMass(*b);
}

// Does nothing for a collider without a body, so addBody can call it on a waiting record. The
// fixtures go first, since destroyFixtures reaches the Box2D body through c.body.
void PhysicsWorld::detach(ColliderRec& c) {
    BodyRec* b = c.body;
    if (!b) return;
    destroyFixtures(c);
    std::erase(b->colliders, &c);
    c.body = nullptr;
    if (c.ownBody) {
        world_->DestroyBody(c.ownBody->body);
        c.ownBody.reset();
    } else {
        applyMass(*b);
    }
}

void PhysicsWorld::destroyFixtures(ColliderRec& c) {
    for (b2Fixture* f : c.fixtures) c.body->body->DestroyFixture(f);
    c.fixtures.clear();
}

// Appends to c.fixtures, so that list must be empty on entry. Degenerate shapes are skipped
// silently, which can leave a collider attached with no fixtures.
void PhysicsWorld::buildFixtures(ColliderRec& c) {
    Collider& col = *c.collider;
    std::vector<Collider::Shape> shapes;
    col.describe(shapes);
    const Affine& m = c.affine;
    const Vec2 off = col.offset_;
    auto map = [&](Vec2 p) { return toB2(m.apply(p + off)); };

    b2FixtureDef def;
    def.density = 0;  // the mass is set explicitly
    def.friction = std::max(0.0f, col.friction_);
    def.restitution = math::clamp01(col.bounciness_);
    def.isSensor = col.isTrigger_;
    // The contact callbacks get back to the record through this address, so it must not move while
    // the fixture lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2Body* body = c.body->body;
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        c.fixtures.push_back(body->CreateFixture(&def));
    };

    for (const Collider::Shape& s : shapes) {
        switch (s.kind) {
            case Collider::Shape::Circle: {
                if (s.points.empty()) break;
                float r = s.radius * m.maxScale() / kUnitsPerMetre;
                if (!(r > 1e-6f) || !std::isfinite(r)) break;
                b2CircleShape circle;
                circle.m_p = map(s.points[0]);
                circle.m_radius = r;
                if (finite(fromB2(circle.m_p))) add(circle);
                break;
            }
            case Collider::Shape::Polygon: {
                std::vector<b2Vec2> v;
                for (Vec2 p : s.points) v.push_back(map(p));
                if (!usablePolygon(v)) break;
                b2PolygonShape poly;
                poly.Set(v.data(), static_cast<int32>(v.size()));
                add(poly);
                break;
            }
            case Collider::Shape::Chain: {
                std::vector<b2Vec2> raw;
                for (Vec2 p : s.points) raw.push_back(map(p));
                std::vector<b2Vec2> v = chainPoints(raw, s.loop);
                if (v.size() < (s.loop ? 3u : 2u)) break;
                if (s.oneSided) {
                    // Box2D's chains collide on the right of their direction; ours on the left in the
                    // collider's own frame, which a mirroring map turns round.
                    if (m.det() > 0) std::reverse(v.begin(), v.end());
                    b2ChainShape chain;
                    if (s.loop) {
                        chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
                    } else {
                        // An open chain needs a neighbour beyond each end; these continue the end
                        // segments straight: v[0] = (1, 0) and v[1] = (3, 0) give prev = (-1, 0).
                        b2Vec2 prev = v[0] + (v[0] - v[1]);
                        b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
                        chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
                    }
                    add(chain);
                } else {
                    // One fixture per edge: four points make 4 edges as a loop and 3 when open.
                    // The modulo matters only for the loop's closing edge.
                    size_t segments = s.loop ? v.size() : v.size() - 1;
                    for (size_t i = 0; i < segments; ++i) {
                        b2EdgeShape edge;
                        edge.SetTwoSided(v[i], v[(i + 1) % v.size()]);
                        add(edge);
                    }
                }
                break;
            }
        }
    }
}

// Contacts end here but their pairs stay until reconcile, so if the new fixtures touch in the next
// step the pair goes on with a stay, without an exit and a new enter.
void PhysicsWorld::remakeFixtures(ColliderRec& c) {
    destroyFixtures(c);
    buildFixtures(c);
    if (c.body->rb) applyMass(*c.body);
}

void PhysicsWorld::reshape(ColliderRec& c) {
    Affine m = affineOf(c);
    if (m.near(c.affine)) return;
    c.affine = m;
    remakeFixtures(c);
}

void PhysicsWorld::rebuildCollider(Collider& col) {
    ColliderRec* c = collider(col.handle_);
    if (!c || !c->body) return;
    remakeFixtures(*c);
}

// Changes the fixtures in place, which keeps their contacts; the clamps must match buildFixtures.
// For a touching pair, reconcile turns a switch of trigger state into an exit and an enter.
void PhysicsWorld::colliderMaterialChanged(Collider& col) {
    ColliderRec* c = collider(col.handle_);
    if (!c) return;
    for (b2Fixture* f : c->fixtures) {
        f->SetSensor(col.isTrigger_);
        f->SetFriction(std::max(0.0f, col.friction_));
        f->SetRestitution(math::clamp01(col.bounciness_));
    }
}

}  // namespace sky::physics_detail
