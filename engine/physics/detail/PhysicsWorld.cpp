#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sky::physics_detail {
namespace {
// Drops a record from its list in constant time: the last record takes its slot.
template <class Rec>
void eraseRecord(std::vector<Rec*>& list, Rec* rec) {
    size_t i = rec->index;
    list[i] = list.back();
    list[i]->index = i;
    list.pop_back();
    delete rec;
}

PhysicsWorld* g_world = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
const Vec2 kDefaultGravity{0, -490.5f};

uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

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

// The body angle of a world rotation: the direction of the object's x axis in the plane.
float angleOf(Quat q) {
    Vec3 r = q * Vec3{1, 0, 0};
    if (std::fabs(r.x) < 1e-9f && std::fabs(r.y) < 1e-9f) return 0;
    return std::atan2(r.y, r.x);
}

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
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld * weld * 4) return false;
    float area = 0;
    for (size_t i = 0; i < v.size(); ++i) area += b2Cross(v[i], v[(i + 1) % v.size()]);
    return std::fabs(area) * 0.5f > 4 * b2_linearSlop * b2_linearSlop;
}

// Drops points closer than Box2D's chain rule allows.
std::vector<b2Vec2> chainPoints(const std::vector<b2Vec2>& in, bool loop) {
    std::vector<b2Vec2> out;
    const float minSq = 4 * b2_linearSlop * b2_linearSlop;
    for (const b2Vec2& p : in)
        if (out.empty() || b2DistanceSquared(out.back(), p) > minSq) out.push_back(p);
    if (loop)
        while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= minSq) out.pop_back();
    return out;
}

Color outlineColor(BodyType type, bool trigger, bool sleeping) {
    Color c = type == BodyType::Dynamic     ? Color(0.35f, 1.0f, 0.35f, 1)
              : type == BodyType::Kinematic ? Color(0.35f, 0.6f, 1.0f, 1)
                                            : Color(1.0f, 0.6f, 0.2f, 1);
    if (type == BodyType::Dynamic && sleeping) c = Color(0.2f, 0.55f, 0.2f, 1);
    if (trigger) c.a = 0.5f;
    return c;
}

// Finds broad-phase proxies overlapping an AABB.
template <class F>
struct ProxyQuery {
    const b2BroadPhase& bp;
    F fn;
    bool QueryCallback(int32 id) { return fn(static_cast<b2FixtureProxy*>(bp.GetUserData(id))); }
};
template <class F>
void queryProxies(const b2World& w, const b2AABB& box, F fn) {
    const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
    ProxyQuery<F> q{bp, std::move(fn)};
    bp.Query(&q, box);
}

}  // namespace

bool Affine::near(const Affine& b) const {
    const float lin = 1e-5f;
    const float tolO = 1e-3f + 1e-6f * (std::fabs(o.x) + std::fabs(o.y));
    return nearly(ex.x, b.ex.x, lin) && nearly(ex.y, b.ex.y, lin) && nearly(ey.x, b.ey.x, lin) &&
           nearly(ey.y, b.ey.y, lin) && nearly(o.x, b.o.x, tolO) && nearly(o.y, b.o.y, tolO);
}

PhysicsWorld* PhysicsWorld::current() {
    return g_world;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    matrix_.fill(~0u);
    world_ = std::make_unique<b2World>(toB2(kDefaultGravity));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    loadSettings(engine.config().contentDir / "physics.json");
    g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
    // Components are torn down before the modules; anything left only loses its link.
    for (ColliderRec* c : colliders_) {
        if (c->collider) c->collider->rec_ = nullptr;
        delete c;
    }
    for (BodyRec* b : bodies_) {
        if (b->rb) b->rb->rec_ = nullptr;
        delete b;
    }
    for (JointRec* j : joints_) {
        if (j->hinge) j->hinge->rec_ = nullptr;
        delete j;
    }
    world_->SetContactListener(nullptr);
    world_.reset();
}

void PhysicsWorld::onShutdown() {
    shutdown_ = true;
}

// ---- settings ----

void PhysicsWorld::loadSettings(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        logWarning(name, ": no physics settings; default gravity and every layer colliding");
        return;  // the defaults: see Physics.h
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json j;
    std::string error;
    if (!parseJsonText(text, j, error)) {
        logError(name, ": not a JSON object that can be read (", error, "); default physics settings used");
        return;
    }
    if (!j.is_object()) {
        logError(name, ": not a JSON object; default physics settings used");
        return;
    }
    if (auto g = j.find("gravity"); g != j.end()) {
        auto component = [](const nlohmann::json& v) {
            return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
        };
        if (g->is_array() && g->size() == 2 && component((*g)[0]) && component((*g)[1]))
            setGravity({(*g)[0].get<float>(), (*g)[1].get<float>()});
        else
            logError(name, ": gravity: expected [x, y] of numbers in range; default gravity used");
    }
    if (auto nc = j.find("noCollision"); nc != j.end()) {
        if (!nc->is_array()) {
            logError(name, ": noCollision: expected a list of layer pairs");
        } else {
            for (size_t i = 0; i < nc->size(); ++i) {
                const auto& e = (*nc)[i];
                auto layerOk = [](const nlohmann::json& v) {
                    return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31;
                };
                if (!e.is_array() || e.size() != 2 || !layerOk(e[0]) || !layerOk(e[1])) {
                    logError(name, ": noCollision/", i,
                             ": expected [layer, layer] with layers 0-31; skipped");
                    continue;
                }
                setCollides(e[0].get<int>(), e[1].get<int>(), false);
            }
        }
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "gravity" && it.key() != "noCollision")
            logWarning(name, ": unknown setting \"", it.key(), "\" ignored");
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!finite(g)) return;
    world_->SetGravity(toB2(g));
    for (BodyRec* b : bodies_)
        if (b->dynamic()) b->body->SetAwake(true);
}

void PhysicsWorld::setCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    matrixDirty_ = true;
}

// ---- bodies ----

BodyRec* PhysicsWorld::findBodyFor(Collider& c) {
    for (SceneObject* o = &c.object(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (!rb) continue;
            if (rb->rec_) return rb->rec_;
            // A body later in its object's component list than this collider: bring it in now rather
            // than building the collider twice.
            if (rb->enabled() && !rb->leaving_ && o->activeInHierarchy() && !o->destroying()) {
                addBody(*rb);
                if (rb->rec_) return rb->rec_;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::placeFromTransform(BodyRec& b) {
    Vec3 p = b.transform->position();
    Quat q = b.transform->rotation();
    b.angle = angleOf(q);
    b.rotation = q;
    b.body->SetTransform(toB2(p.xy()), b.angle);
    b.version = b.transform->version();
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.rec_ || shutdown_) return;
    auto* b = new BodyRec;
    b->rb = &rb;
    b->transform = &rb.transform();
    b2BodyDef def;
    def.type = toB2(rb.bodyType_);
    Vec3 p = b->transform->position();
    b->rotation = b->transform->rotation();
    b->angle = angleOf(b->rotation);
    def.position = toB2(p.xy());
    def.angle = b->angle;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = std::max(0.0f, rb.drag_);
    def.angularDamping = std::max(0.0f, rb.angularDrag_);
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.bullet = rb.bullet_;
    def.allowSleep = rb.sleepingAllowed_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = world_->CreateBody(&def);
    b->version = b->transform->version();
    rb.rec_ = b;
    b->inList = true;
    b->index = bodies_.size();
    bodies_.push_back(b);

    // Colliders below that were waiting on a body further up, or were static, now belong here.
    for (Collider* c : rb.object().getComponentsInChildren<Collider>()) {
        ColliderRec* cr = c->rec_;
        if (!cr || cr->body == b) continue;
        if (findBodyFor(*c) != b) continue;
        detach(*cr);
        attach(*cr);
    }
    applyMass(*b);
    for (JointRec* j : joints_)
        if (!j->joint) linkJoint(*j);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    rb.rec_ = nullptr;
    rb.velocity_ = {};
    rb.angularVelocity_ = 0;
    unlinkJointsOf(*b);
    // When the object is going inactive every collider of this body goes with it; otherwise only the
    // body left, and its colliders move to the next body up (or become static).
    const bool objectLeaving = !rb.object().activeInHierarchy();
    std::vector<ColliderRec*> orphans = b->colliders;
    for (ColliderRec* c : orphans) {
        c->fixtures.clear();  // destroyed with the body, which ends their contacts
        c->body = nullptr;
    }
    world_->DestroyBody(b->body);
    b->body = nullptr;
    eraseRecord(bodies_, b);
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

void PhysicsWorld::writePose(BodyRec& b) {
    const b2Vec2& p = b.body->GetPosition();
    Vec3 cur = b.transform->position();
    Vec2 np = fromB2(p);
    if (np.x != cur.x || np.y != cur.y) b.transform->setPosition({np.x, np.y, cur.z});
    float a = b.body->GetAngle();
    if (a != b.angle)
        b.transform->setRotation(Quat::angleAxis((a - b.angle) * kRad2Deg, {0, 0, 1}) * b.rotation);
    b.version = b.transform->version();
    for (ColliderRec* c : b.colliders) c->version = c->transform->version();
}

// ---- colliders ----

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
    if (col.rec_ || shutdown_) return;
    auto* c = new ColliderRec;
    c->id = ++nextColliderId_;
    c->collider = &col;
    c->object = &col.object();
    c->transform = &col.transform();
    c->layer = c->object->layer();
    c->index = colliders_.size();
    col.rec_ = c;
    colliders_.push_back(c);
    attach(*c);
}

void PhysicsWorld::removeCollider(Collider& col) {
    ColliderRec* c = col.rec_;
    if (!c) return;
    detach(*c);
    col.rec_ = nullptr;
    eraseRecord(colliders_, c);
}

void PhysicsWorld::attach(ColliderRec& c) {
    BodyRec* b = findBodyFor(*c.collider);
    if (c.collider->rec_ != &c) return;  // bringing the body in already attached it
    if (c.body) return;
    if (!b) {
        c.ownBody = std::make_unique<BodyRec>();
        b = c.ownBody.get();
        b->transform = c.transform;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.userData.pointer = reinterpret_cast<uintptr_t>(b);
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
                        b2Vec2 prev = v[0] + (v[0] - v[1]);
                        b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
                        chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
                    }
                    add(chain);
                } else {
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

void PhysicsWorld::rebuildCollider(Collider& col) {
    ColliderRec* c = col.rec_;
    if (!c || !c->body) return;
    destroyFixtures(*c);
    buildFixtures(*c);
    if (c->body->rb) applyMass(*c->body);
}

void PhysicsWorld::colliderMaterialChanged(Collider& col) {
    ColliderRec* c = col.rec_;
    if (!c) return;
    for (b2Fixture* f : c->fixtures) {
        f->SetSensor(col.isTrigger_);
        f->SetFriction(std::max(0.0f, col.friction_));
        f->SetRestitution(math::clamp01(col.bounciness_));
    }
}

// ---- keeping bodies in step with transforms ----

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
        if (c->object->parent() != c->parent) {
            reattach.push_back(c);
            continue;
        }
        Affine m = affineOf(*c);
        if (!m.near(c->affine)) {
            c->affine = m;
            destroyFixtures(*c);
            buildFixtures(*c);
            if (b.rb) applyMass(b);
        }
        c->version = c->transform->version();
        if (driven && c->settled) c->moved = true;
    }
    if (driven) wakeAround(b);
}

void PhysicsWorld::sync() {
    if (shutdown_) return;
    if (matrixDirty_) {
        matrixDirty_ = false;
        for (ColliderRec* c : colliders_)
            for (b2Fixture* f : c->fixtures) f->Refilter();
    }
    std::vector<ColliderRec*> reattach;
    // A body brought in early by a collider whose object then went inactive never heard onDisable.
    for (size_t i = 0; i < bodies_.size();) {
        Rigidbody* rb = bodies_[i]->rb;
        if (!rb->isActiveAndEnabled()) {
            removeBody(*rb);
            continue;
        }
        ++i;
    }
    for (BodyRec* b : bodies_)
        if (b->transform->version() != b->version) bodyMoved(*b, reattach);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRec* c = colliders_[i];
        if (c->object->layer() != c->layer) {
            c->layer = c->object->layer();
            for (b2Fixture* f : c->fixtures) f->Refilter();
        }
        if (!c->body || c->transform->version() == c->version) continue;
        if (c->object->parent() != c->parent) {
            reattach.push_back(c);
            continue;
        }
        if (c->ownBody) {
            bodyMoved(*c->ownBody, reattach);
            continue;
        }
        Affine m = affineOf(*c);
        if (!m.near(c->affine)) {
            c->affine = m;
            destroyFixtures(*c);
            buildFixtures(*c);
            if (c->body->rb) applyMass(*c->body);
        }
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

void PhysicsWorld::writeBack() {
    for (BodyRec* b : bodies_) {
        if (b->body->GetType() == b2_staticBody || !b->body->IsAwake()) continue;
        writePose(*b);
    }
}

// ---- the step ----

void PhysicsWorld::onPhysicsStep(float step) {
    if (shutdown_ || !(step > 0) || !std::isfinite(step)) return;
    sync();
    stepping_ = true;
    world_->Step(step, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    writeBack();
    overlapPass();
    reconcile();
    dispatch();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    return collides(recOf(fa)->layer, recOf(fb)->layer);
}

PhysicsWorld::Pair* PhysicsWorld::findPair(uint64_t key) {
    auto it = pairIndex_.find(key);
    return it == pairIndex_.end() ? nullptr : &pairs_[it->second];
}

PhysicsWorld::Pair& PhysicsWorld::pairFor(ColliderRec& a, ColliderRec& b) {
    uint64_t key = pairKey(a.id, b.id);
    if (Pair* p = findPair(key)) return *p;
    ColliderRec& lo = a.id < b.id ? a : b;
    ColliderRec& hi = a.id < b.id ? b : a;
    Pair p;
    p.key = key;
    p.idA = lo.id;
    p.idB = hi.id;
    p.a = lo.collider;
    p.b = hi.collider;
    pairIndex_.emplace(key, pairs_.size());
    pairs_.push_back(std::move(p));
    return pairs_.back();
}

void PhysicsWorld::capture(Pair& p, b2Contact* contact, const ColliderRec& ra) {
    // ra is the collider of fixture A; the pair's side a may be either.
    const bool flip = ra.id != p.idA;
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    Vec2 v = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    p.enterVelocity = flip ? -v : v;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = std::min(contact->GetManifold()->pointCount, 2);
    p.pointCount = n;
    Vec2 normal = Vec2{wm.normal.x, wm.normal.y};
    if (flip) normal = -normal;
    for (int i = 0; i < n; ++i)
        p.points[i] = {fromB2(wm.points[i]), normal, wm.separations[i] * kUnitsPerMetre};
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    ColliderRec* ra = recOf(contact->GetFixtureA());
    ColliderRec* rb = recOf(contact->GetFixtureB());
    Pair& p = pairFor(*ra, *rb);
    if (p.contacts++ == 0 && !p.entered && !contact->GetFixtureA()->IsSensor() &&
        !contact->GetFixtureB()->IsSensor())
        capture(p, contact, *ra);
    p.live.push_back(contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    ColliderRec* ra = recOf(contact->GetFixtureA());
    ColliderRec* rb = recOf(contact->GetFixtureB());
    Pair* p = findPair(pairKey(ra->id, rb->id));
    if (!p) return;
    --p->contacts;
    std::erase(p->live, contact);
}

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
                    if (!b2TestOverlap(fa->GetAABB(ia), fb->GetAABB(ib))) continue;
                    if (b2TestOverlap(fa->GetShape(), ia, fb->GetShape(), ib, xa, xb)) return true;
                }
    return false;
}

void PhysicsWorld::overlapPass() {
    // Pairs this pass found last time are tested again; movers look for new ones.
    std::unordered_map<uint32_t, ColliderRec*> byId;
    bool anyOld = false;
    for (Pair& p : pairs_) anyOld |= p.overlap;
    if (anyOld)
        for (ColliderRec* c : colliders_) byId[c->id] = c;
    for (Pair& p : pairs_) {
        if (!p.overlap) continue;
        p.overlap = false;
        auto ia = byId.find(p.idA), ib = byId.find(p.idB);
        if (ia == byId.end() || ib == byId.end()) continue;
        if (overlapQualifies(*ia->second, *ib->second)) p.overlap = shapesOverlap(*ia->second, *ib->second);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRec* c = colliders_[i];
        if (!c->body || c->fixtures.empty()) {
            c->moved = false;
            c->settled = true;
            continue;
        }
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
                    if (Pair* p = findPair(pairKey(c->id, o->id)); p && p->overlap) return true;
                    if (b2TestOverlap(f->GetShape(), child, proxy->fixture->GetShape(), proxy->childIndex, xc,
                                      o->body->body->GetTransform()))
                        pairFor(*c, *o).overlap = true;
                    return true;
                });
    }
}

void PhysicsWorld::reconcile() {
    size_t kept = 0;
    for (size_t r = 0; r < pairs_.size(); ++r) {
        Pair& p = pairs_[r];
        const bool touching = p.contacts > 0 || p.overlap;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        const bool triggerNow = a && b ? (a->isTrigger_ || b->isTrigger_) : p.trigger;
        auto event = [&](Kind k, bool trigger) {
            Event e{k, trigger, p.key, p.a, p.b, p.heardA, p.heardB, {}, 0, {}};
            if (k == Kind::Enter) {
                e.velocity = p.enterVelocity;
                e.pointCount = p.pointCount;
                std::copy(p.points, p.points + 2, e.points);
            } else if (k == Kind::Stay && !trigger) {
                if (!p.live.empty()) {
                    b2Contact* c = p.live.front();
                    b2Body* ba = c->GetFixtureA()->GetBody();
                    b2Body* bb = c->GetFixtureB()->GetBody();
                    if (!ba->IsAwake() && !bb->IsAwake()) return false;  // resting: no stay
                    const bool flip = recOf(c->GetFixtureA())->id != p.idA;
                    Vec2 v = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
                    e.velocity = flip ? -v : v;
                    b2WorldManifold wm;
                    c->GetWorldManifold(&wm);
                    e.pointCount = std::min(c->GetManifold()->pointCount, 2);
                    Vec2 n{wm.normal.x, wm.normal.y};
                    if (flip) n = -n;
                    for (int i = 0; i < e.pointCount; ++i)
                        e.points[i] = {fromB2(wm.points[i]), n, wm.separations[i] * kUnitsPerMetre};
                }
            }
            events_.push_back(std::move(e));
            return true;
        };
        if (!p.entered) {
            if (!touching) continue;
            p.entered = true;
            p.trigger = triggerNow;
            event(Kind::Enter, p.trigger);
        } else if (!touching) {
            event(Kind::Exit, p.trigger);
            continue;
        } else if (triggerNow != p.trigger) {
            event(Kind::Exit, p.trigger);
            p.trigger = triggerNow;
            p.heardA = p.heardB = false;
            p.pointCount = 0;
            event(Kind::Enter, p.trigger);
        } else {
            event(Kind::Stay, p.trigger);
        }
        if (kept != r) pairs_[kept] = std::move(p);
        ++kept;
    }
    if (kept != pairs_.size()) {
        pairs_.resize(kept);
        pairIndex_.clear();
        for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(pairs_[i].key, i);
    }
}

void PhysicsWorld::dispatch() {
    dispatching_.swap(events_);
    for (const Event& e : dispatching_) {
        deliver(e, true);
        deliver(e, false);
    }
    dispatching_.clear();
}

void PhysicsWorld::deliver(const Event& e, bool sideA) {
    const Ref<Collider>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider>& otherRef = sideA ? e.b : e.a;
    if (!selfRef || !otherRef) return;
    if (e.kind != Kind::Enter && !(sideA ? e.toA : e.toB)) return;
    // Checked again before every call: a callback may disable, deactivate or destroy either side.
    auto ready = [&] {
        Collider* self = selfRef.get();
        Collider* other = otherRef.get();
        if (!self || !other) return false;
        if (!self->isActiveAndEnabled() || self->object().destroying()) return false;
        if (e.kind == Kind::Exit) return true;
        return other->isActiveAndEnabled() && !other->object().destroying();
    };
    if (!ready()) return;
    if (e.kind == Kind::Enter)
        if (Pair* p = findPair(e.key)) (sideA ? p->heardA : p->heardB) = true;

    Collider* self = selfRef.get();
    Collider* other = otherRef.get();
    Collision col;
    if (!e.trigger) {
        col.collider = other;
        col.object = &other->object();
        col.rigidbody = other->attachedRigidbody();
        col.ownCollider = self;
        col.relativeVelocity = sideA ? e.velocity : -e.velocity;
        col.contactCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) {
            col.contacts[i] = e.points[i];
            // Stored with normals from a to b; each side sees it pointing at itself.
            if (sideA) col.contacts[i].normal = -col.contacts[i].normal;
        }
    }
    Ref<SceneObject> receivers[2] = {&self->object(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->object() != &self->object())
        receivers[1] = &rb->object();
    for (const Ref<SceneObject>& r : receivers) {
        for (size_t i = 0;; ++i) {
            SceneObject* o = r.get();
            if (!o || i >= o->components().size()) break;
            if (!ready() || !o->activeInHierarchy() || o->destroying()) return;
            Component* c = o->components()[i].get();
            Collider& otherNow = *otherRef.get();
            if (e.trigger) {
                switch (e.kind) {
                    case Kind::Enter:
                        c->onTriggerEnter(otherNow);
                        break;
                    case Kind::Stay:
                        c->onTriggerStay(otherNow);
                        break;
                    case Kind::Exit:
                        c->onTriggerExit(otherNow);
                        break;
                }
            } else {
                switch (e.kind) {
                    case Kind::Enter:
                        c->onCollisionEnter(col);
                        break;
                    case Kind::Stay:
                        c->onCollisionStay(col);
                        break;
                    case Kind::Exit:
                        c->onCollisionExit(col);
                        break;
                }
            }
        }
    }
}

// ---- hinges ----

void PhysicsWorld::addJoint(HingeJoint& h) {
    if (h.rec_ || shutdown_) return;
    auto* j = new JointRec;
    j->hinge = &h;
    j->index = joints_.size();
    joints_.push_back(j);
    h.rec_ = j;
    linkJoint(*j);
}

void PhysicsWorld::removeJoint(HingeJoint& h) {
    JointRec* j = h.rec_;
    if (!j) return;
    unlinkJoint(*j);
    h.rec_ = nullptr;
    eraseRecord(joints_, j);
}

void PhysicsWorld::relinkJoint(HingeJoint& h) {
    if (!h.rec_) return;
    unlinkJoint(*h.rec_);
    linkJoint(*h.rec_);
}

void PhysicsWorld::linkJoint(JointRec& j) {
    if (j.joint) return;
    HingeJoint& h = *j.hinge;
    Rigidbody* own = h.object().getComponent<Rigidbody>();
    if (!own || !own->rec_) return;
    BodyRec* a = own->rec_;
    BodyRec* b = nullptr;
    if (h.connectedBody) {
        b = h.connectedBody->rec_;
        if (!b || b == a) return;
    }
    b2Body* bodyB = b ? b->body : ground_;
    b2RevoluteJointDef def;
    b2Vec2 anchor = toB2(h.transform().transformPoint(Vec3(h.anchor)).xy());
    def.Initialize(a->body, bodyB, anchor);
    if (!h.autoConfigureConnectedAnchor) {
        Vec2 world =
            b ? h.connectedBody->transform().transformPoint(Vec3(h.connectedAnchor)).xy() : h.connectedAnchor;
        def.localAnchorB = bodyB->GetLocalPoint(toB2(world));
    }
    def.collideConnected = h.enableCollision;
    def.enableLimit = h.useLimits;
    def.lowerAngle = std::min(h.lowerAngle, h.upperAngle) * kDeg2Rad;
    def.upperAngle = std::max(h.lowerAngle, h.upperAngle) * kDeg2Rad;
    def.enableMotor = h.useMotor;
    def.motorSpeed = h.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = std::max(0.0f, h.maxMotorTorque) / (kUnitsPerMetre * kUnitsPerMetre);
    j.joint = world_->CreateJoint(&def);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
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
    std::vector<JointRec*> js = b.joints;
    for (JointRec* j : js) unlinkJoint(*j);
}

// ---- queries ----

namespace {
// Box2D casts rays at chains from both faces; a one-sided chain should only be hit on its colliding
// face, whose normal is the right of each edge's direction.
bool hitsBackOfChain(const b2Fixture* f, const b2Vec2& point, const b2Vec2& dir) {
    if (f->GetShape()->GetType() != b2Shape::e_chain) return false;
    auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
    b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), point);
    b2Vec2 localDir = b2MulT(f->GetBody()->GetTransform().q, dir);
    float best = b2_maxFloat;
    b2Vec2 front(0, 0);
    for (int32 i = 0; i + 1 < chain->m_count; ++i) {
        b2Vec2 a = chain->m_vertices[i], b = chain->m_vertices[i + 1];
        b2Vec2 e = b - a;
        float len2 = b2Dot(e, e);
        float t = len2 > 0 ? b2Clamp(b2Dot(local - a, e) / len2, 0.0f, 1.0f) : 0;
        float d = b2DistanceSquared(local, a + t * e);
        if (d < best) {
            best = d;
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
    if (!finite(origin) || !finite(dir) || std::isnan(distance) || dir.sqrLength() <= 0) return hit;
    sync();
    Vec2 n = dir.normalized();
    distance = std::min(distance, kMaxRayLength);
    std::vector<ColliderRec*> inside;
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

void PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask mask, QueryTriggers triggers,
                                 bool firstOnly, std::vector<Collider*>& out) {
    if (!finite(centre) || !std::isfinite(radius) || radius < 0) return;
    sync();
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = radius / kUnitsPerMetre;
    b2AABB box;
    circle.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    const b2Transform identity(b2Vec2_zero, b2Rot(0));
    std::vector<ColliderRec*> found;
    queryProxies(*world_, box, [&](b2FixtureProxy* proxy) {
        ColliderRec* c = recOf(proxy->fixture);
        if (!accepts(*c, mask, triggers) || std::find(found.begin(), found.end(), c) != found.end())
            return true;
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

std::vector<ColliderOutline> PhysicsWorld::outlines() const {
    std::vector<ColliderOutline> out;
    for (const ColliderRec* c : colliders_) {
        if (!c->body) continue;
        const b2Body* body = c->body->body;
        BodyType type = body->GetType() == b2_dynamicBody     ? BodyType::Dynamic
                        : body->GetType() == b2_kinematicBody ? BodyType::Kinematic
                                                              : BodyType::Static;
        const b2Transform& xf = body->GetTransform();
        auto world = [&](const b2Vec2& v) { return fromB2(b2Mul(xf, v)); };
        for (const b2Fixture* f : c->fixtures) {
            ColliderOutline o;
            o.bodyType = type;
            o.trigger = f->IsSensor();
            o.sleeping = type == BodyType::Dynamic && !body->IsAwake();
            o.color = outlineColor(type, o.trigger, o.sleeping);
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* cs = static_cast<const b2CircleShape*>(s);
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
            if (!o.points.empty()) out.push_back(std::move(o));
        }
    }
    return out;
}

SKY_MODULE(PhysicsWorld, 20);

}  // namespace sky::physics_detail
