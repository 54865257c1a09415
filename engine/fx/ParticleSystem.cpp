/*
 * Simulates and draws a system's particles. Each late frame simulate() ages and moves the live
 * ones, works out how many new ones are due from time, distance and bursts, and passes that count
 * to spawn(), which fills them from the start values. draw() turns the same vector into triangles
 * and computes the colour and size for the current age on the fly, so neither is stored in the
 * particle. play(), pause() and stop() set the state that simulate() reads on its next call.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sky {

detail::Setter<MinMax> FieldCodec<MinMax>::compile(const nlohmann::json& j, LoadContext& ctx) {
    auto number = [](const nlohmann::json& v) { return v.is_number() && detail::fitsFloat(v.get<double>()); };
    if (number(j)) return detail::assign(MinMax(j.get<float>()));
    if (j.is_array() && j.size() == 2 && number(j[0]) && number(j[1])) {
        float a = j[0].get<float>(), b = j[1].get<float>();
        // The pair may come in either order: [60, 20] gives min 20 and max 60.
        return detail::assign(MinMax(std::min(a, b), std::max(a, b)));
    }
    // The comma reports the error first and then yields the empty setter that marks the failure.
    return ctx.error("expected a number or [min, max]"), nullptr;
}

detail::Setter<ParticleBurst> FieldCodec<ParticleBurst>::compile(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.error("expected a burst {\"time\", \"count\"}"), nullptr;
    // A key left out keeps its default, so an empty object is a burst of 10 at time 0; an unknown
    // key or a negative count rejects the whole burst.
    ParticleBurst b;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "time" && it->is_number() && detail::fitsFloat(it->get<double>()))
            b.time = it->get<float>();
        else if (it.key() == "count" && it->is_number_integer() && detail::fitsWhole<int>(*it) &&
                 it->get<int>() >= 0)
            b.count = it->get<int>();
        else
            return ctx.error("a burst has a \"time\" (seconds) and a whole \"count\" of 0 or more"), nullptr;
    }
    return detail::assign(b);
}

template <>
struct FieldCodec<ParticleLook> {
    static detail::Setter<ParticleLook> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<ParticleLook>(
            j, ctx, {{"Circle", ParticleLook::Circle}, {"Square", ParticleLook::Square}});
    }
};

namespace {
// Turns from the x axis towards the y axis: {1, 0} by 90 degrees gives {0, 1}.
Vec2 turn(Vec2 v, float degrees) {
    const float a = degrees * kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Effects draw from their own generator (seeded from the engine's) so that how many particles a
// frame emits never shifts the game's random stream.
float ParticleSystem::draw01() {
    // The shifts below map zero to zero, so a zero state would repeat for ever; setting the lowest
    // bit rules that out.
    if (rng_ == 0) rng_ = Random::next() | 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

float ParticleSystem::drawIn(const MinMax& r) {
    // A fixed value takes no draw and leaves the generator where it was.
    return r.min == r.max ? r.min : r.min + (r.max - r.min) * draw01();
}

Vec2 ParticleSystem::worldPosition() const {
    return transform().position().xy();
}

void ParticleSystem::onCreate() {
    if (rng_ == 0) rng_ = Random::next() | 1u;
}

void ParticleSystem::onEnable() {
    // The object may have moved while disabled; forgetting the old position keeps that gap out of
    // the distance emission.
    hasLastPosition_ = false;
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    playing_ = false;
    // Left set, this would make the next play() take its resume branch and return without starting
    // a run.
    paused_ = false;
    particles_.clear();
}

void ParticleSystem::onLateFrame() {
    simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::play() {
    // Resuming keeps the run's time and carries; only a fresh start below resets them. Calling
    // this on a system that is already playing changes nothing.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    distanceCarry_ = 0;
    hasLastPosition_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    // Also lifts a pause, since simulate() would otherwise keep the remaining particles frozen.
    paused_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::pause() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    // Goes past the play state but not past the maxParticles limit that spawn() applies.
    spawn(count);
}

bool ParticleSystem::isEmitting() const {
    return playing_ && !paused_ && emissionEnabled && (looping || time_ < duration);
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, int count) {
    // A negative count takes the whole vector, and one beyond its size is cut down to it.
    const size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    if (static_cast<int>(particles_.size()) > maxParticles) particles_.resize(std::max(0, maxParticles));
}

Color ParticleSystem::particleColor(const Particle& p) const {
    // 0 at birth and 1 at death: with an end alpha of 0, a particle halfway through its life shows
    // half its start alpha.
    const float k = p.age01();
    const Color& e = colorOverLifetime;
    // white towards the end multiplier, times the start colour
    return {p.startColor.r * (1 + (e.r - 1) * k), p.startColor.g * (1 + (e.g - 1) * k),
            p.startColor.b * (1 + (e.b - 1) * k), p.startColor.a * (1 + (e.a - 1) * k)};
}

float ParticleSystem::particleSize(const Particle& p) const {
    // A start size of 10 with a multiplier of 3 shows as 20 at half life.
    return p.startSize * math::lerpUnclamped(1, sizeOverLifetime, p.age01());
}

void ParticleSystem::spawn(int count) {
    // What does not fit is dropped, not postponed: with a limit of 1000 and 990 alive, a request
    // for 50 adds 10.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    const Affine2 m = Affine2::of(transform());
    const Vec2 base = direction.sqrLength() > 0 ? direction.normalized() : Vec2{0, 1};
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vec2 offset{};
        if (shapeRadius > 0) {
            // Area grows with the square of the radius, so the root spreads particles evenly over
            // the disc; a plain draw would crowd the centre. A draw of 0.25 lands at half the
            // radius.
            const float r = shapeRadius * std::sqrt(draw01());
            offset = turn({r, 0}, 360 * draw01());
        }
        // Maps the draw from 0..1 to -1..1: with a spread of 25, a draw of 0.5 goes straight and 1
        // turns by 25 degrees.
        Vec2 dir = turn(base, (draw01() * 2 - 1) * spread);
        if (worldSpace) {
            p.position = m.apply(offset);
            Vec2 w = m.applyVector(dir);
            // Normalised again so that the transform sets the heading but not the speed; a vector
            // flattened to zero falls back to the local direction.
            dir = w.sqrLength() > 0 ? w.normalized() : dir;
        } else {
            p.position = offset;
        }
        p.velocity = dir * drawIn(startSpeed);
        // The floor keeps the lifetime positive when the draw is zero or negative, so age01() has
        // something to divide by.
        p.startLifetime = p.remainingLifetime = std::max(1e-4f, drawIn(startLifetime));
        p.startSize = drawIn(startSize);
        p.rotation = drawIn(startRotation);
        p.angularVelocity = drawIn(angularVelocity);
        p.startColor = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with negative steps.
    if (paused_ || !(seconds >= 0)) return;
    const float dt = seconds;
    // Ageing comes before spawning, so a new particle is first aged and moved on the next call.
    std::erase_if(particles_, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        return p.remainingLifetime <= 0;
    });
    // With a drag of 2, a step of 0.1 s keeps 0.8 of the speed. A step of 1 s would give -1 and
    // reverse the motion, hence the floor at 0.
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }

    const Vec2 here = worldPosition();
    if (playing_) {
        const double from = time_;
        time_ += dt;
        const bool running = looping || from < duration;
        if (emissionEnabled && running) {
            // A single run emits only for the part of the step inside its duration: from 4.9 with
            // a step of 0.3 and a duration of 5, that is 0.1 s.
            const double span = looping ? dt : std::max(0.0, std::min<double>(time_, duration) - from);
            // Fractions carry over between steps: a rate of 10 at 0.016 s adds 0.16 a step, so the
            // seventh step reaches 1.12, emits one particle and keeps 0.12.
            rateCarry_ += rateOverTime * span;
            if (rateOverDistance > 0 && hasLastPosition_)
                distanceCarry_ += rateOverDistance * Vec2::distance(here, lastPosition_);
            int n = static_cast<int>(rateCarry_) + static_cast<int>(distanceCarry_);
            rateCarry_ -= std::floor(rateCarry_);
            distanceCarry_ -= std::floor(distanceCarry_);
            for (const ParticleBurst& b : bursts) {
                // The interval includes its start but not its end, so a burst on the border
                // between two steps fires once. The second test covers a loop that wraps within
                // this step: with a duration of 5 and time_ at 5.1, a burst at 0.05 belongs to the
                // next run and fires now.
                const bool now = (b.time >= from && b.time < time_) ||
                                 (looping && duration > 0 && time_ >= duration && b.time < time_ - duration);
                if (now && (looping || b.time < duration)) n += b.count;
            }
            spawn(n);
        }
        // Subtracting keeps the overshoot for the next run. Without the check for a positive
        // duration, the loop below would never end at 0.
        if (looping && duration > 0)
            while (time_ >= duration) time_ -= duration;
        // Tested after spawning, so particles emitted in this last step still keep the system
        // playing.
        if (!looping && time_ >= duration && particles_.empty()) playing_ = false;
    }
    // Recorded even while emission is off, so switching it back on does not count the distance
    // covered meanwhile.
    lastPosition_ = here;
    hasLastPosition_ = true;
}

Rect ParticleSystem::worldBounds() const {
    Rect r = Rect::none();
    if (particles_.empty()) return r;
    // World-space particles already hold world coordinates and need no transform; the others
    // follow the object.
    const Affine2 m = worldSpace ? Affine2{} : localToWorld();
    for (const Particle& p : particles_) {
        const float h = particleSize(p) * 0.5f;
        const Vec2 c = m.apply(p.position);
        r = r.including(c - Vec2{h, h}).including(c + Vec2{h, h});
    }
    return r;
}

void ParticleSystem::draw(DrawList& list) {
    if (particles_.empty()) return;
    const Affine2 m = worldSpace ? Affine2{} : localToWorld();
    const Color tintColor = tint();
    // Circles are the same octagon at every size; only squares turn.
    constexpr int kSides = 8;
    // Computed once and shared by every system; the corners lie 45 degrees apart on a circle of
    // radius 1.
    static const std::array<Vec2, kSides> unit = [] {
        std::array<Vec2, kSides> u;
        for (int i = 0; i < kSides; ++i) u[i] = turn({1, 0}, 360.0f * static_cast<float>(i) / kSides);
        return u;
    }();
    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * kSides);
    indices_.reserve(particles_.size() * (kSides - 2) * 3);
    for (const Particle& p : particles_) {
        const float h = particleSize(p) * 0.5f;
        // Skips zero, negative and NaN sizes alike.
        if (!(h > 0)) continue;
        Color c = particleColor(p);
        c = {c.r * tintColor.r, c.g * tintColor.g, c.b * tintColor.b, c.a * tintColor.a};
        const Vec2 centre = m.apply(p.position);
        const auto first = static_cast<uint32_t>(vertices_.size());
        int sides = kSides;
        if (look == ParticleLook::Square) {
            sides = 4;
            // A corner lies half the side times the root of 2 from the centre, at 45 degrees. Size
            // 10 without rotation gives {5, 5}, and quarter turns of it give the other three.
            const Vec2 u = turn({h * std::sqrt(2.0f), 0}, p.rotation + 45);
            const Vec2 corners[4] = {u, {-u.y, u.x}, -u, {u.y, -u.x}};
            for (const Vec2& k : corners) vertices_.push_back({centre + k, c, {0.5f, 0.5f}});
        } else {
            for (const Vec2& k : unit) vertices_.push_back({centre + k * h, c, {0.5f, 0.5f}});
        }
        // A fan from the first corner, which works because both shapes are convex: 6 triangles for
        // the octagon, 2 for the square.
        for (int i = 1; i + 1 < sides; ++i) {
            indices_.push_back(first);
            indices_.push_back(first + static_cast<uint32_t>(i));
            indices_.push_back(first + static_cast<uint32_t>(i + 1));
        }
    }
    list.triangles(vertices_, indices_);
}

SKY_COMPONENT(ParticleSystem) {
    // These strings are the names content and callers use, so renaming a member must leave them
    // alone.
    t.inherit<Renderer>()
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("angularVelocity", &ParticleSystem::angularVelocity)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .field("bursts", &ParticleSystem::bursts)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("look", &ParticleSystem::look)
        .field("unscaledTime", &ParticleSystem::unscaledTime)
        .property("startColor", &ParticleSystem::startColor)
        .property("emissionEnabled", &ParticleSystem::getEmissionEnabled, &ParticleSystem::setEmissionEnabled)
        .method("Play", &ParticleSystem::play)
        .method("Clear", &ParticleSystem::clear);
}

}  // namespace sky
