/*
 * Forwards static calls to the current physics world, which is looked up anew on each call.
 * Without a world, queries give an empty hit, an empty list or nullptr, the getters give zero or
 * false, and the setters do nothing. The single and the "All" overlap queries share one world
 * method per kind and differ in the flag they pass and in how they return the collected vector.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace sky {

using physics_detail::PhysicsWorld;

SceneObject* RaycastHit::object() const {
    return collider ? &collider->object() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    // Worked out when asked, not stored with the hit, so the answer can differ from the body at
    // the time of the query if the collider has since changed body.
    return collider ? collider->attachedRigidbody() : nullptr;
}

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                            QueryTriggers triggers) {
    auto* w = PhysicsWorld::current();
    return w ? w->raycast(origin, direction, distance, mask, triggers) : RaycastHit{};
}

std::vector<RaycastHit> Physics::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                            QueryTriggers triggers) {
    auto* w = PhysicsWorld::current();
    return w ? w->raycastAll(origin, direction, distance, mask, triggers) : std::vector<RaycastHit>{};
}

Collider* Physics::overlapCircle(Vec2 centre, float radius, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (auto* w = PhysicsWorld::current()) w->overlapCircle(centre, radius, mask, triggers, true, out);
    // Returns the first collider collected; no ordering by distance is applied here, so do not
    // take it for the nearest one.
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 centre, float radius, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (auto* w = PhysicsWorld::current()) w->overlapCircle(centre, radius, mask, triggers, false, out);
    return out;
}

Collider* Physics::overlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (auto* w = PhysicsWorld::current()) w->overlapPoint(point, mask, triggers, true, out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (auto* w = PhysicsWorld::current()) w->overlapPoint(point, mask, triggers, false, out);
    return out;
}

Vec2 Physics::gravity() {
    auto* w = PhysicsWorld::current();
    return w ? w->gravity() : Vec2{};
}

void Physics::setGravity(Vec2 g) {
    // Without a world the value is dropped, not kept for a later one.
    if (auto* w = PhysicsWorld::current()) w->setGravity(g);
}

bool Physics::layersCollide(int a, int b) {
    auto* w = PhysicsWorld::current();
    // The range tests come before the lookup, so collides() receives only 0 to 31; a layer of -1
    // or 32 gives false.
    return w && a >= 0 && a < 32 && b >= 0 && b < 32 && w->collides(a, b);
}

void Physics::setLayersCollide(int a, int b, bool collide) {
    if (auto* w = PhysicsWorld::current()) w->setCollides(a, b, collide);
}

std::vector<ColliderOutline> Physics::colliderOutlines() {
    auto* w = PhysicsWorld::current();
    return w ? w->outlines() : std::vector<ColliderOutline>{};
}

int Physics::bodyCount() {
    auto* w = PhysicsWorld::current();
    return w ? w->bodyCount() : 0;
}

int Physics::colliderCount() {
    auto* w = PhysicsWorld::current();
    return w ? w->colliderCount() : 0;
}

}  // namespace sky
