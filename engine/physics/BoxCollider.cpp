/*
 * Describes a box as one four-cornered polygon built from the current size, and reports each
 * accepted size change through shapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Register.h"

namespace sky {

void BoxCollider::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return warnShape("size is not finite; kept");
    size_ = size;
    shapeChanged();
}

void BoxCollider::describe(std::vector<Shape>& out) const {
    // setSize() lets zero and negative sizes through, so they are stopped here; the negated
    // comparisons catch NaN as well.
    if (!(size_.x > 0) || !(size_.y > 0) || !std::isfinite(size_.x) || !std::isfinite(size_.y))
        return warnShape("size must be above 0 on both axes; no shape");
    float w = size_.x / 2, h = size_.y / 2;
    Shape s;
    s.kind = Shape::Polygon;
    // Centred on (0, 0): a size of 50 by 50 gives corners at 25 and -25.
    s.points = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    out.push_back(std::move(s));
}

void BoxCollider::registerFields(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>().field("size", &BoxCollider::size_);
}

SKY_COMPONENT(BoxCollider) {
    BoxCollider::registerFields(t);
}

}  // namespace sky
