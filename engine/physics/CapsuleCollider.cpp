/*
 * Describes a capsule as two end circles joined by a box, or as one circle when it has no straight
 * part. The setters store a value and call shapeChanged(); describe() works everything out from
 * the stored size and direction.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Register.h"

namespace sky {

template <>
struct FieldCodec<CapsuleCollider::Direction> {
    static detail::Setter<CapsuleCollider::Direction> compile(const nlohmann::json& j, LoadContext& ctx) {
        // The match is exact, including case; a value that is not a string equals neither name and
        // ends in the error.
        if (j == "Vertical") return detail::assign(CapsuleCollider::Direction::Vertical);
        if (j == "Horizontal") return detail::assign(CapsuleCollider::Direction::Horizontal);
        ctx.error("expected \"Vertical\" or \"Horizontal\"");
        return nullptr;
    }
};

void CapsuleCollider::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return warnShape("size is not finite; kept");
    size_ = size;
    shapeChanged();
}

void CapsuleCollider::setDirection(Direction direction) {
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider::describe(std::vector<Shape>& out) const {
    if (!(size_.x > 0) || !(size_.y > 0) || !std::isfinite(size_.x) || !std::isfinite(size_.y))
        return warnShape("size must be above 0 on both axes; no shape");
    const bool vertical = direction_ == Direction::Vertical;
    const float across = vertical ? size_.x : size_.y;
    const float along = vertical ? size_.y : size_.x;
    const float r = across / 2;
    // A vertical 25 by 50 capsule has r = 12.5 and half = 12.5.
    const float half = along / 2 - r;  // from the centre to each end circle
    // Takes (along, across) and swaps them for a vertical capsule, so the shapes below are written
    // once for both directions.
    auto at = [&](float a, float b) { return vertical ? Vec2{b, a} : Vec2{a, b}; };
    Shape c;
    c.kind = Shape::Circle;
    c.radius = r;
    // Reached when the capsule is hardly longer along its direction than across, or shorter, where
    // half is negative. One circle then replaces two nearly identical ones and a sliver of a box.
    if (half <= r * 1e-3f) {
        c.points = {Vec2{}};
        out.push_back(std::move(c));
        return;
    }
    c.points = {at(-half, 0)};
    // Pushed as a copy, because c is used again for the other end.
    out.push_back(c);
    c.points = {at(half, 0)};
    out.push_back(c);
    Shape box;
    box.kind = Shape::Polygon;
    // The box runs from one circle's centre to the other's and is as wide as the circles, so its
    // sides meet them flush.
    box.points = {at(-half, -r), at(half, -r), at(half, r), at(-half, r)};
    out.push_back(std::move(box));
}

void CapsuleCollider::registerFields(TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>()
        .field("size", &CapsuleCollider::size_)
        .field("direction", &CapsuleCollider::direction_);
}

SKY_COMPONENT(CapsuleCollider) {
    CapsuleCollider::registerFields(t);
}

}  // namespace sky
