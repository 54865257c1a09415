/*
 * Keeps a body's settings and applies them to its Box2D body while the world holds a record for
 * it. Most setters store the value and then, if rec() finds a record, update the live body.
 * Velocity and pose work differently: with a record they are read from and written to Box2D, and
 * without one the fields or the transform take over. Values are converted at this border, between
 * world units and metres and between degrees and radians.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace sky {

using physics_detail::BodyRec;
using physics_detail::finite;
using physics_detail::fromB2;
using physics_detail::PhysicsWorld;
using physics_detail::toB2;

// Matches the exact, case-sensitive names; anything else, a number included, reports an error and
// gives a null setter.
template <>
struct FieldCodec<BodyType> {
    static detail::Setter<BodyType> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j == "Dynamic") return detail::assign(BodyType::Dynamic);
        if (j == "Kinematic") return detail::assign(BodyType::Kinematic);
        if (j == "Static") return detail::assign(BodyType::Static);
        ctx.error("expected \"Dynamic\", \"Kinematic\" or \"Static\"");
        return nullptr;
    }
};

template <>
struct FieldCodec<RigidbodyInterpolation> {
    static detail::Setter<RigidbodyInterpolation> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j == "None") return detail::assign(RigidbodyInterpolation::None);
        if (j == "Interpolate") return detail::assign(RigidbodyInterpolation::Interpolate);
        ctx.error("expected \"None\" or \"Interpolate\"");
        return nullptr;
    }
};

namespace {
// Torque and rotational inertia carry two lengths.
constexpr float kUnitsSquared = kUnitsPerMetre * kUnitsPerMetre;
}  // namespace

Rigidbody::~Rigidbody() {
    if (auto* w = PhysicsWorld::current()) w->removeBody(*this);
}

BodyRec* Rigidbody::rec() const {
    auto* w = PhysicsWorld::current();
    return w ? w->body(handle_) : nullptr;
}

void Rigidbody::onEnable() {
    leaving_ = false;
    if (auto* w = PhysicsWorld::current()) w->addBody(*this);
    if (interpolation_ == RigidbodyInterpolation::Interpolate) transform().setInterpolate(true);
}

void Rigidbody::onDisable() {
    // Set before removeBody(), so the flag already holds while the world takes the body out;
    // onEnable() clears it before adding the body again.
    leaving_ = true;
    if (auto* w = PhysicsWorld::current()) w->removeBody(*this);
    if (interpolation_ == RigidbodyInterpolation::Interpolate) transform().setInterpolate(false);
}

void Rigidbody::setBodyType(BodyType type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (BodyRec* b = rec()) PhysicsWorld::current()->bodyTypeChanged(*b);
}

void Rigidbody::setMass(float mass) {
    if (!std::isfinite(mass)) {
        logWarning("Rigidbody on ", object().path(), ": mass is not a finite number; kept ", mass_);
        return;
    }
    // The floor keeps the mass positive: 0 and -5 both become 0.0001. NaN has to be refused
    // earlier, because std::max with NaN as its first argument returns NaN.
    mass_ = std::max(mass, 1e-4f);
    if (BodyRec* b = rec()) PhysicsWorld::current()->applyMass(*b);
}

void Rigidbody::setDrag(float drag) {
    if (!std::isfinite(drag)) return;
    // A negative drag is stored as 0, so damping cannot add speed.
    drag_ = std::max(0.0f, drag);
    if (BodyRec* b = rec()) b->body->SetLinearDamping(drag_);
}

void Rigidbody::setAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(0.0f, drag);
    if (BodyRec* b = rec()) b->body->SetAngularDamping(angularDrag_);
}

void Rigidbody::setGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (BodyRec* b = rec()) {
        b->body->SetGravityScale(scale);
        // Box2D does not apply gravity to a sleeping body, so without this a resting body would
        // ignore the new scale until something else woke it.
        b->body->SetAwake(true);
    }
}

void Rigidbody::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (BodyRec* b = rec()) {
        b->body->SetFixedRotation(fixed);        // resets the mass from the shapes...
        PhysicsWorld::current()->applyMass(*b);  // ...so give it ours again
    }
}

void Rigidbody::setBullet(bool bullet) {
    bullet_ = bullet;
    if (BodyRec* b = rec()) b->body->SetBullet(bullet);
}

void Rigidbody::setInterpolation(RigidbodyInterpolation interpolation) {
    if (interpolation_ == interpolation) return;
    interpolation_ = interpolation;
    // While the body is inactive or disabled only the field changes; onEnable() passes the choice
    // to the transform later.
    if (isActiveAndEnabled())
        transform().setInterpolate(interpolation == RigidbodyInterpolation::Interpolate);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (BodyRec* b = rec()) b->body->SetSleepingAllowed(allowed);
}

Vec2 Rigidbody::velocity() const {
    const BodyRec* b = rec();
    return b ? fromB2(b->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec2 v) {
    if (!finite(v)) return;
    // With a record only the live body changes. This setter then leaves velocity_ as it was, so
    // read the current speed through velocity(), not the field.
    if (BodyRec* b = rec())
        b->body->SetLinearVelocity(toB2(v));
    else
        velocity_ = v;
}

float Rigidbody::angularVelocity() const {
    const BodyRec* b = rec();
    return b ? b->body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (BodyRec* b = rec())
        b->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else
        angularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody::pointVelocity(Vec2 worldPoint) const {
    const BodyRec* b = rec();
    // Without a record there is no live spin to include, so the plain velocity is returned; a
    // point that is not finite gets the same answer.
    if (!b || !finite(worldPoint)) return velocity();
    // Adds the part due to spin: a body turning at 180 degrees per second about a resting centre
    // moves a point 50 units to its right upwards at about 157 units per second.
    return fromB2(b->body->GetLinearVelocityFromWorldPoint(toB2(worldPoint)));
}

Vec2 Rigidbody::position() const {
    const BodyRec* b = rec();
    return b ? fromB2(b->body->GetPosition()) : transform().position().xy();
}

void Rigidbody::setPosition(Vec2 p) {
    if (!finite(p)) return;
    if (!rec()) {
        Vec3 cur = transform().position();
        // Keeps z, which the 2D position does not carry.
        transform().setPosition({p.x, p.y, cur.z});
        return;
    }
    auto* w = PhysicsWorld::current();
    w->sync();  // take the game's own moves of the transform first
    // Looked up only after sync(), so no record pointer is held across that call.
    BodyRec* b = rec();
    if (!b) return;
    b->body->SetTransform(toB2(p), b->body->GetAngle());
    // Copies the new pose to the transform now, so that the two agree without waiting for the next
    // step.
    w->writePose(*b);
}

float Rigidbody::rotation() const {
    if (const BodyRec* b = rec()) return b->body->GetAngle() * kRad2Deg;
    // Turns the local x axis and measures its direction in the xy plane. A quarter turn about z
    // gives (0, 1, 0) and so 90 degrees; a half turn about y points the axis to the left and reads
    // as 180 in size.
    Vec3 r = transform().rotation() * Vec3{1, 0, 0};
    return std::atan2(r.y, r.x) * kRad2Deg;
}

void Rigidbody::setRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    if (!rec()) {
        Vec3 e = transform().eulerAngles();
        // Only z is replaced, so a mirroring turn about y is kept.
        transform().setEulerAngles({e.x, e.y, degrees});
        return;
    }
    auto* w = PhysicsWorld::current();
    w->sync();
    BodyRec* b = rec();
    if (!b) return;
    b->body->SetTransform(b->body->GetPosition(), degrees * kDeg2Rad);
    w->writePose(*b);
}

Vec2 Rigidbody::worldCenterOfMass() const {
    const BodyRec* b = rec();
    // Without a body the centre of mass is not known here, and the object's position stands in
    // even if the shapes are off centre.
    return b ? fromB2(b->body->GetWorldCenter()) : transform().position().xy();
}

void Rigidbody::addForce(Vec2 force, ForceMode mode) {
    BodyRec* b = rec();
    // A force on a body out of the world is dropped, not saved for later as a velocity is.
    if (!b || !finite(force)) return;
    // An impulse changes the velocity at once, while a force acts over the next step. The `true`
    // wakes a sleeping body, which would otherwise ignore either.
    if (mode == ForceMode::Impulse)
        b->body->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        b->body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    BodyRec* b = rec();
    if (!b || !finite(force) || !finite(worldPoint)) return;
    if (mode == ForceMode::Impulse)
        b->body->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else
        b->body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody::addRelativeForce(Vec2 localForce, ForceMode mode) {
    const BodyRec* b = rec();
    if (!b || !finite(localForce)) return;
    // Rotates the force by the body's angle without scaling it: at 90 degrees, (50, 0) becomes (0,
    // 50). The result is converted back to world units because addForce() does its own conversion.
    addForce(fromB2(b->body->GetWorldVector(toB2(localForce))), mode);
}

void Rigidbody::addRelativeForceAtPosition(Vec2 localForce, Vec2 worldPoint, ForceMode mode) {
    const BodyRec* b = rec();
    if (!b || !finite(localForce)) return;
    // Only the force is local; the point is already in world space and passes through unchanged.
    addForceAtPosition(fromB2(b->body->GetWorldVector(toB2(localForce))), worldPoint, mode);
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
    BodyRec* b = rec();
    if (!b || !std::isfinite(torque)) return;
    // Torque carries two lengths, so it is divided by the unit factor twice: 2500 becomes 2500 /
    // (50 * 50) = 1 in Box2D's units.
    if (mode == ForceMode::Impulse)
        b->body->ApplyAngularImpulse(torque / kUnitsSquared, true);
    else
        b->body->ApplyTorque(torque / kUnitsSquared, true);
}

bool Rigidbody::isSleeping() const {
    const BodyRec* b = rec();
    // A body out of the world reports false, so false does not prove that it is being simulated.
    return b && !b->body->IsAwake();
}

void Rigidbody::sleep() {
    // Box2D also clears the velocity and pending forces of a body put to sleep, so wakeUp() does
    // not resume the earlier motion.
    if (BodyRec* b = rec()) b->body->SetAwake(false);
}

void Rigidbody::wakeUp() {
    if (BodyRec* b = rec()) b->body->SetAwake(true);
}

void Rigidbody::registerFields(TypeBuilder<Rigidbody>& t) {
    // The fields bind the members directly, while the properties go through the setters with their
    // checks and live updates. Velocity has both: the field is the stored value, the property
    // reaches the live body when there is one.
    t.field("bodyType", &Rigidbody::bodyType_)
        .field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("gravityScale", &Rigidbody::gravityScale_)
        .field("fixedRotation", &Rigidbody::fixedRotation_)
        .field("bullet", &Rigidbody::bullet_)
        .field("sleepingAllowed", &Rigidbody::sleepingAllowed_)
        .field("interpolation", &Rigidbody::interpolation_)
        .field("velocity", &Rigidbody::velocity_)
        .field("angularVelocity", &Rigidbody::angularVelocity_)
        .property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("gravityScale", &Rigidbody::gravityScale, &Rigidbody::setGravityScale)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

SKY_COMPONENT(Rigidbody) {
    Rigidbody::registerFields(t);
}

}  // namespace sky
