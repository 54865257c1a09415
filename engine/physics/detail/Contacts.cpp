// Contacts: Box2D's touching fixtures gathered into pairs of colliders, turned into enter, stay and
// exit after each step and delivered to the components of both sides.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky::physics_detail {

// Box2D asks this when a contact is about to be made, not on every step, so a changed layer does
// not by itself end a contact that exists.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    return collides(recOf(fa)->layer, recOf(fb)->layer);
}

// The pointer leads into pairs_: adding a pair or running reconcile can make it stale.
PhysicsWorld::Pair* PhysicsWorld::findPair(uint64_t key) {
    auto it = pairIndex_.find(key);
    return it == pairIndex_.end() ? nullptr : &pairs_[it->second];
}

PhysicsWorld::Pair& PhysicsWorld::pairFor(ColliderRec& a, ColliderRec& b) {
    uint64_t key = pairKey(a.id, b.id);
    if (Pair* p = findPair(key)) return *p;
    // The smaller id is side a whichever way round Box2D reports the fixtures: ids 7 and 3 give a
    // = 3 and b = 7 in both orders.
    ColliderRec& lo = a.id < b.id ? a : b;
    ColliderRec& hi = a.id < b.id ? b : a;
    Pair p;
    p.key = key;
    p.idA = lo.id;
    p.idB = hi.id;
    p.recA = lo.handle;
    p.recB = hi.handle;
    p.a = lo.collider;
    p.b = hi.collider;
    pairIndex_.emplace(key, pairs_.size());
    pairs_.push_back(std::move(p));
    return pairs_.back();
}

namespace {
// The velocity of side b minus side a of a touching contact and its points with normals a -> b;
// `idA` is the id of the pair's side a, which may be either fixture.
void readContact(b2Contact* contact, uint32_t idA, Vec2& velocity, int& count, ContactPoint (&points)[2]) {
    // Box2D's normal, like the velocity difference below, runs from fixture A to fixture B; both
    // are turned round when fixture A belongs to side b.
    const bool flip = recOf(contact->GetFixtureA())->id != idA;
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    Vec2 v = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    velocity = flip ? -v : v;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    count = std::min(contact->GetManifold()->pointCount, 2);
    Vec2 normal{wm.normal.x, wm.normal.y};
    if (flip) normal = -normal;
    for (int i = 0; i < count; ++i)
        points[i] = {fromB2(wm.points[i]), normal, wm.separations[i] * kUnitsPerMetre};
}
}  // namespace

void PhysicsWorld::BeginContact(b2Contact* contact) {
    ColliderRec* ra = recOf(contact->GetFixtureA());
    ColliderRec* rb = recOf(contact->GetFixtureB());
    Pair& p = pairFor(*ra, *rb);
    // Read now because Box2D has not yet resolved the contact; after the step the velocity would
    // already be that of the bounce. The count stands first in the condition so that it rises for
    // every contact.
    if (p.contacts++ == 0 && !p.entered && !contact->GetFixtureA()->IsSensor() &&
        !contact->GetFixtureB()->IsSensor())
        readContact(contact, p.idA, p.enterVelocity, p.pointCount, p.points);
    p.live.push_back(contact);
}

// Also runs when a touching fixture or body is destroyed between steps. The pair stays even at
// zero contacts, for reconcile to judge, but the contact must leave `live`, because Box2D frees it
// after this call.
void PhysicsWorld::EndContact(b2Contact* contact) {
    ColliderRec* ra = recOf(contact->GetFixtureA());
    ColliderRec* rb = recOf(contact->GetFixtureB());
    Pair* p = findPair(pairKey(ra->id, rb->id));
    if (!p) return;
    --p->contacts;
    std::erase(p->live, contact);
}

void PhysicsWorld::reconcile() {
    size_t kept = 0;
    for (size_t r = 0; r < pairs_.size(); ++r) {
        Pair& p = pairs_[r];
        const bool touching = p.contacts > 0 || p.overlap;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        // With a collider gone the last known kind is kept, so the exit matches the enter.
        const bool triggerNow = a && b ? (a->isTrigger_ || b->isTrigger_) : p.trigger;
        auto event = [&](Kind k, bool trigger) {
            Event e{k, trigger, p.key, p.a, p.b, p.heardA, p.heardB, {}, 0, {}};
            if (k == Kind::Enter) {
                e.velocity = p.enterVelocity;
                e.pointCount = p.pointCount;
                std::copy(p.points, p.points + 2, e.points);
            } else if (k == Kind::Stay && !trigger) {
                if (!p.live.empty()) {
                    // One contact speaks for the pair, so a stay carries at most two points
                    // however many fixtures touch.
                    b2Contact* c = p.live.front();
                    b2Body* ba = c->GetFixtureA()->GetBody();
                    b2Body* bb = c->GetFixtureB()->GetBody();
                    if (!ba->IsAwake() && !bb->IsAwake()) return false;  // resting: no stay
                    readContact(c, p.idA, e.velocity, e.pointCount, e.points);
                }
            }
            events_.push_back(std::move(e));
            return true;
        };
        if (!p.entered) {
            // Touched and parted since the last call: dropped without an event.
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
            // The exit above carries the old flags; each side must hear the new enter before it
            // gets stays again.
            p.heardA = p.heardB = false;
            p.pointCount = 0;
            event(Kind::Enter, p.trigger);
        } else {
            event(Kind::Stay, p.trigger);
        }
        if (kept != r) pairs_[kept] = std::move(p);
        ++kept;
    }
    // Positions have shifted: when pair 1 of 0, 1, 2 is dropped, pair 2 moves to 1, and the old
    // index would lead findPair astray.
    if (kept != pairs_.size()) {
        pairs_.resize(kept);
        pairIndex_.clear();
        for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(pairs_[i].key, i);
    }
}

void PhysicsWorld::dispatch() {
    // Events added while callbacks run land in events_ and wait for the next dispatch, so the list
    // being walked does not change.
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
    // A side that was not ready for the enter gets no stay or exit. The flags were copied when
    // reconcile made the event, so a dispatch must run between two reconcile calls or the stay is
    // lost.
    if (e.kind != Kind::Enter && !(sideA ? e.toA : e.toB)) return;
    // Checked again before every call: a callback may disable, deactivate or destroy either side.
    auto ready = [&] {
        Collider* self = selfRef.get();
        Collider* other = otherRef.get();
        if (!self || !other) return false;
        if (!self->isActiveAndEnabled() || self->object().destroying()) return false;
        // Self hears the exit even when the other side is disabled or being destroyed.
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
        // Each side gets the other's velocity minus its own: a at rest and b moving at (-5, 0)
        // give (-5, 0) to a and (5, 0) to b.
        col.relativeVelocity = sideA ? e.velocity : -e.velocity;
        col.contactCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) {
            col.contacts[i] = e.points[i];
            // Stored with normals from a to b; each side sees it pointing at itself.
            if (sideA) col.contacts[i].normal = -col.contacts[i].normal;
        }
    }
    // When the Rigidbody sits on another object, that object hears the event too, after the
    // collider's own.
    Ref<SceneObject> receivers[2] = {&self->object(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->object() != &self->object())
        receivers[1] = &rb->object();
    for (const Ref<SceneObject>& r : receivers) {
        // Indexed, with the size read on every turn, because a callback may add or remove
        // components.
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

}  // namespace sky::physics_detail
