// Collider outlines in world units, for the --dev debug drawing.
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {
namespace {
// Picks the colour by body type, then darkens it for a sleeping dynamic body, then halves the
// alpha for a trigger. The last two add up: a sleeping dynamic trigger is drawn as (0.2, 0.55,
// 0.2, 0.5).
Color outlineColor(BodyType type, bool trigger, bool sleeping) {
    Color c = type == BodyType::Dynamic     ? Color(0.35f, 1.0f, 0.35f, 1)
              : type == BodyType::Kinematic ? Color(0.35f, 0.6f, 1.0f, 1)
                                            : Color(1.0f, 0.6f, 0.2f, 1);
    if (type == BodyType::Dynamic && sleeping) c = Color(0.2f, 0.55f, 0.2f, 1);
    if (trigger) c.a = 0.5f;
    return c;
}
}  // namespace

// Gives one outline per fixture, so a collider built from several convex pieces yields several.
// Points come from the pose Box2D holds for the body, not from the scene transform, which shows
// where the physics really has the shape.
std::vector<ColliderOutline> PhysicsWorld::outlines() const {
    std::vector<ColliderOutline> out;
    for (const ColliderRec* c : colliders_.live()) {
        // A collider that no body carries has no pose to draw it at.
        if (!c->body) continue;
        const b2Body* body = c->body->body;
        BodyType type = body->GetType() == b2_dynamicBody     ? BodyType::Dynamic
                        : body->GetType() == b2_kinematicBody ? BodyType::Kinematic
                                                              : BodyType::Static;
        const b2Transform& xf = body->GetTransform();
        // Shape vertices are local to the body; this applies its rotation and position, then
        // converts to world units.
        auto world = [&](const b2Vec2& v) { return fromB2(b2Mul(xf, v)); };
        for (const b2Fixture* f : c->fixtures) {
            ColliderOutline o;
            o.bodyType = type;
            o.trigger = f->IsSensor();
            // Static and kinematic bodies are not reported as sleeping, whatever Box2D says of
            // them.
            o.sleeping = type == BodyType::Dynamic && !body->IsAwake();
            o.color = outlineColor(type, o.trigger, o.sleeping);
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* cs = static_cast<const b2CircleShape*>(s);
                    // Points lie 15 degrees apart; i = 6 gives 90 degrees. The last, at 345, does
                    // not repeat the first, so the outline has to be drawn closed.
                    constexpr int kSegments = 24;
                    for (int i = 0; i < kSegments; ++i) {
                        float a = 2 * kPi * i / kSegments;
                        o.points.push_back(world(cs->m_p + cs->m_radius * b2Vec2(std::cos(a), std::sin(a))));
                    }
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* ps = static_cast<const b2PolygonShape*>(s);
                    for (int i = 0; i < ps->m_count; ++i) o.points.push_back(world(ps->m_vertices[i]));
                    break;
                }
                case b2Shape::e_edge: {
                    auto* es = static_cast<const b2EdgeShape*>(s);
                    // An edge is a single open line; closing it would draw the same segment back
                    // again.
                    o.points = {world(es->m_vertex1), world(es->m_vertex2)};
                    o.closed = false;
                    break;
                }
                case b2Shape::e_chain: {
                    auto* ch = static_cast<const b2ChainShape*>(s);
                    for (int i = 0; i < ch->m_count; ++i) o.points.push_back(world(ch->m_vertices[i]));
                    // A loop repeats its first point at the end.
                    o.closed = false;
                    break;
                }
                default:
                    break;
            }
            // A shape type not handled above leaves no points and is dropped.
            if (!o.points.empty()) out.push_back(std::move(o));
        }
    }
    return out;
}

}  // namespace sky::physics_detail
