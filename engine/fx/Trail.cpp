/*
 * Keeps a queue of ageing points behind a moving object and turns it into triangles on demand.
 * Each late frame advance() ages the points, drops the expired ones and may append one; the two
 * draw() methods then walk them from oldest to newest. The subclasses supply reach(), which
 * worldBounds() uses to pad each point. vertices_ and indices_ are scratch buffers, cleared and
 * refilled by a draw.
 */
#include "engine/fx/Trail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sky {

void Trail::clear() {
    points_.clear();
}

void Trail::onLateFrame() {
    advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Trail::advance(float seconds) {
    // Written as a negation so that NaN is refused along with negative steps; one NaN would stick
    // in the ages for good.
    if (!(seconds >= 0)) return;
    // All points age by the same step, so the deque stays sorted by age and expiry only has to
    // look at the front. Ageing comes before dropping, so a new point starts at exactly 0.
    for (Point& p : points_) p.age += seconds;
    const float life = std::max(time, 0.0f);
    while (!points_.empty() && points_.front().age >= life) points_.pop_front();
    if (!emitting) return;
    const Vec2 here = transform().position().xy();
    // The distance is taken from the last stored point, not from the last frame, so slow movement
    // adds up until it is enough. An empty trail gets a point at once, even when the object stands
    // still.
    if (!points_.empty() && Vec2::distance(points_.back().position, here) < std::max(minVertexDistance, 0.0f))
        return;
    // Smoke drifts by a seed of its own generator, so that trails never shift the game's random stream.
    if (rng_ == 0) rng_ = Random::next() | 1u;
    // These shifts map 0 to 0, which is why the seeding sets the lowest bit; a state that is not
    // zero never becomes zero.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    points_.push_back({here, 0, static_cast<float>(rng_ & 0xffff) / 65535.0f});
}

Color Trail::colorAt(float age01) const {
    const Color c = Color::lerp(colorStart, colorEnd, age01);
    const Color t = tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

Rect Trail::worldBounds() const {
    Rect r = Rect::none();
    // Each point adds a square of half side reach(p); with no points the result stays
    // Rect::none().
    for (const Point& p : points_) {
        const float h = reach(p);
        r = r.including(p.position - Vec2{h, h}).including(p.position + Vec2{h, h});
    }
    return r;
}

// ---- ribbon ----

float SmoothTrail::reach(const Point& p) const {
    // A `time` of 0 or less counts as fully aged, which avoids the division. With widths 10 to 0,
    // time 0.5 and age 0.25, k is 0.5 and the half width 2.5.
    const float k = time > 0 ? std::min(1.0f, p.age / time) : 1.0f;
    return 0.5f * math::lerpUnclamped(widthStart, widthEnd, k);
}

void SmoothTrail::draw(DrawList& list) {
    // The ribbon runs from the oldest point to the object itself while it emits.
    std::vector<Point> line(points_.begin(), points_.end());
    if (emitting) {
        const Vec2 here = localToWorld().apply({0, 0});  // where the object is drawn
        // The object can be ahead of the last stored point, so a temporary point of age 0 closes
        // the gap. It goes into the copy only, and is left out when it would make a segment of
        // almost no length.
        if (line.empty() || Vec2::distance(line.back().position, here) > 1e-3f) line.push_back({here, 0, 0});
    }
    if (line.size() < 2) return;
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, which shares the
        // bend between both segments; the two ends use their single segment.
        const Vec2 a = line[i > 0 ? i - 1 : i].position;
        const Vec2 b = line[i + 1 < line.size() ? i + 1 : i].position;
        Vec2 d = b - a;
        // Neighbours that coincide, as when the path doubles back, give no direction to normalize,
        // so the x axis stands in.
        if (d.sqrLength() < 1e-12f) d = {1, 0};
        const Vec2 normal = Vec2{-d.y, d.x}.normalized();
        const float age01 = time > 0 ? std::min(1.0f, line[i].age / time) : 1.0f;
        const float half = reach(line[i]);
        const Color c = colorAt(age01);
        vertices_.push_back({line[i].position + normal * half, c, {0, 0}});
        vertices_.push_back({line[i].position - normal * half, c, {0, 1}});
        if (i > 0) {
            // Each point owns two vertices, so for i = 1, k is 2 and the quad becomes triangles 0,
            // 1, 2 and 1, 3, 2.
            const auto k = static_cast<uint32_t>(2 * i);
            for (uint32_t v : {k - 2, k - 1, k, k - 1, k + 1, k}) indices_.push_back(v);
        }
    }
    list.triangles(vertices_, indices_);
}

// ---- smoke ----

float SmokeTrail::puffSize(const Point& p) const {
    const float k = time > 0 ? std::min(1.0f, p.age / time) : 1.0f;
    return math::lerpUnclamped(sizeStart, sizeEnd, k);
}

Vec2 SmokeTrail::puffCentre(const Point& p) const {
    // The seed gives each puff a constant sideways speed within a quarter of `rise`: from -5 to 5
    // units a second for a rise of 20.
    const float drift = (p.seed - 0.5f) * 0.5f * rise;
    return p.position + Vec2{drift, rise} * p.age;
}

float SmokeTrail::reach(const Point& p) const {
    // Bounds are centred on where the point was dropped, so the way the puff has travelled is
    // added to its radius.
    return Vec2::distance(puffCentre(p), p.position) + puffSize(p) * 0.5f;
}

void SmokeTrail::draw(DrawList& list) {
    if (points_.empty()) return;
    vertices_.clear();
    indices_.clear();
    constexpr int kSides = 10;
    for (const Point& p : points_) {
        const float r = puffSize(p) * 0.5f;
        if (!(r > 0)) continue;
        const Color c = colorAt(time > 0 ? std::min(1.0f, p.age / time) : 1.0f);
        const Vec2 centre = puffCentre(p);
        const auto first = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i < kSides; ++i) {
            // The seed also turns the polygon by that fraction of a full turn, so the corners of
            // neighbouring puffs do not line up.
            const float a = 2 * kPi * (static_cast<float>(i) / kSides + p.seed);
            vertices_.push_back({centre + Vec2{std::cos(a), std::sin(a)} * r, c, {0.5f, 0.5f}});
        }
        // A fan from the puff's first vertex: 10 sides give 8 triangles. `first` shifts the
        // indices past the puffs already in the buffer.
        for (int i = 1; i + 1 < kSides; ++i)
            for (int v : {0, i, i + 1}) indices_.push_back(first + static_cast<uint32_t>(v));
    }
    list.triangles(vertices_, indices_);
}

SKY_COMPONENT(Trail) {
    t.inherit<Renderer>()
        .field("time", &Trail::time)
        .field("minVertexDistance", &Trail::minVertexDistance)
        .field("emitting", &Trail::emitting)
        .field("unscaledTime", &Trail::unscaledTime)
        .field("colorStart", &Trail::colorStart)
        .field("colorEnd", &Trail::colorEnd)
        .property("emitting", &Trail::isEmitting, &Trail::setEmitting)
        .method("Clear", &Trail::clear);
}

SKY_COMPONENT(SmoothTrail) {
    t.inherit<Trail>()
        .field("widthStart", &SmoothTrail::widthStart)
        .field("widthEnd", &SmoothTrail::widthEnd);
}

SKY_COMPONENT(SmokeTrail) {
    t.inherit<Trail>()
        .field("sizeStart", &SmokeTrail::sizeStart)
        .field("sizeEnd", &SmokeTrail::sizeEnd)
        .field("rise", &SmokeTrail::rise);
}

}  // namespace sky
