// The 2D physics world: settings, queries and the collider outlines for debug drawing. Including this
// header gets the whole module (bodies, colliders, hinge, layer masks).
//
// The world is an engine module holding a Box2D world; it steps once per physics step of the frame
// loop (after the components' onPhysicsStep callbacks), with the step the core gives (fixedDeltaTime;
// a step of 0 runs nothing). Each step: the poses the game moved are copied to the bodies, Box2D
// steps, the poses of moving bodies are written to their transforms, trigger pairs that Box2D does not
// report are found by an overlap pass of our own, then the contacts of the step are dispatched (see
// Collider.h). World units in and out: 50 world units are one Box2D metre, so speeds of hundreds of
// units per second stay well within Box2D's per-step limits.
//
// The overlap pass covers pairs that have a trigger and no dynamic body: a kinematic body's colliders,
// and static colliders in the steps in which the game moves them, against triggers and colliders that
// are static or kinematic. (Box2D only reports pairs with a dynamic body.) Moves made before a
// collider's first step in the world only place it: a scene piece built and put in position in one
// frame does not report the overlaps among its own static parts.
//
// Settings: content/physics.json, read when the engine starts:
//   {
//     "gravity": [0, -490.5],          // world units per second squared
//     "noCollision": [[10, 8], [11, 11]]  // layer pairs that do not collide (either order)
//   }
// Every pair of layers 0-31 collides unless it is listed. A missing file gives the defaults shown
// (and every layer colliding); malformed entries are logged with the file name and skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

// World units in one Box2D metre.
constexpr float kUnitsPerMetre = 50;
// Rays longer than this are cut to it.
constexpr float kMaxRayLength = 1e7f;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;          // world units
    Vec2 normal;         // unit, the surface normal at the hit (against the ray for a start inside)
    float distance = 0;  // from the origin, world units
    float fraction = 0;  // distance / ray length
    explicit operator bool() const { return collider != nullptr; }
    SceneObject* object() const;
    Rigidbody* rigidbody() const;
};

// Which colliders a query considers.
enum class QueryTriggers { Include, Ignore };

// A collider's outline for debug drawing, in world units.
struct ColliderOutline {
    std::vector<Vec2> points;
    bool closed = true;
    BodyType bodyType = BodyType::Static;  // of the body that carries it; bodiless colliders: Static
    bool trigger = false;
    bool sleeping = false;
    Color color;  // by body type: dynamic green (dimmed while asleep), kinematic blue, static orange;
                  // triggers at half alpha
};

class Physics {
public:
    // Queries. Every query first brings bodies up to date with transforms the game moved, and sees
    // the layers as they are now. `mask` selects the layers of the colliders' objects; triggers count
    // unless told otherwise. Inputs that are not finite, and directions of zero length, find nothing.
    //
    // A ray that starts inside a collider (a circle, box, polygon or capsule containing the origin)
    // hits that collider at once: distance 0, point = the origin, normal = against the ray; the ray
    // does not also report where it leaves that collider. Edges have no inside: a ray starting on one
    // side hits it where it crosses. One-sided edges are hit from their colliding face only. A
    // distance of 0 or less finds only a collider the ray starts in.

    // The nearest hit along the ray, or an empty hit.
    static RaycastHit raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayLength,
                              LayerMask mask = LayerMask::all(),
                              QueryTriggers triggers = QueryTriggers::Include);
    // Every collider the ray meets, nearest first, one hit per collider.
    static std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance = kMaxRayLength,
                                              LayerMask mask = LayerMask::all(),
                                              QueryTriggers triggers = QueryTriggers::Include);
    // A collider overlapping the circle (touching counts), or nullptr.
    static Collider* overlapCircle(Vec2 centre, float radius, LayerMask mask = LayerMask::all(),
                                   QueryTriggers triggers = QueryTriggers::Include);
    // Every collider overlapping the circle, each once.
    static std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius,
                                                   LayerMask mask = LayerMask::all(),
                                                   QueryTriggers triggers = QueryTriggers::Include);
    // A collider whose inside holds the point, or nullptr.
    static Collider* overlapPoint(Vec2 point, LayerMask mask = LayerMask::all(),
                                  QueryTriggers triggers = QueryTriggers::Include);
    static std::vector<Collider*> overlapPointAll(Vec2 point, LayerMask mask = LayerMask::all(),
                                                  QueryTriggers triggers = QueryTriggers::Include);

    // Gravity in world units per second squared.
    static Vec2 gravity();
    static void setGravity(Vec2 g);
    // The layer matrix; a change takes effect at the next step.
    static bool layersCollide(int a, int b);
    static void setLayersCollide(int a, int b, bool collide);

    // Every collider's outline in world units, for the --dev debug drawing.
    static std::vector<ColliderOutline> colliderOutlines();

    // Bodies and colliders in the world, for tests and panels.
    static int bodyCount();
    static int colliderCount();
};

}  // namespace sky
