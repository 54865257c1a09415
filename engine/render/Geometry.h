// Plane geometry for drawing: axis-aligned rectangles and 2D affine maps from transforms.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace sky {

class Transform;

// An axis-aligned rectangle by its corners. Rect::none() is the empty start for accumulating points.
struct Rect {
    Vec2 min{}, max{};
    constexpr Rect() = default;
    constexpr Rect(Vec2 lo, Vec2 hi) : min(lo), max(hi) {}
    static constexpr Rect fromSize(Vec2 position, Vec2 size) { return {position, position + size}; }
    static constexpr Rect fromCenter(Vec2 c, Vec2 size) { return {c - size * 0.5f, c + size * 0.5f}; }
    static constexpr Rect none() { return {{kInfinity, kInfinity}, {-kInfinity, -kInfinity}}; }
    constexpr bool empty() const { return !(max.x >= min.x && max.y >= min.y); }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y &&
               o.min.y <= max.y;
    }
    Rect including(Vec2 p) const {
        return {{std::min(min.x, p.x), std::min(min.y, p.y)}, {std::max(max.x, p.x), std::max(max.y, p.y)}};
    }
    Rect including(const Rect& o) const { return o.empty() ? *this : including(o.min).including(o.max); }
    Rect intersection(const Rect& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    Rect expanded(float by) const { return {min - Vec2{by, by}, max + Vec2{by, by}}; }
    constexpr bool operator==(const Rect&) const = default;
};

// p' = (a·x + c·y + tx, b·x + d·y + ty): a transform's pose seen from the front (z dropped), so a
// half turn about y mirrors and a turn about z rotates.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    Affine2 inverse() const;
    static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // The world pose of a transform (position, rotation and the scales up the hierarchy).
    static Affine2 of(const Transform& t);
    // The bounds of a local rectangle once mapped.
    Rect applyBounds(const Rect& r) const;
};

}  // namespace sky
