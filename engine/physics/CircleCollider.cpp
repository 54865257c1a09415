/*
 * Stores a radius and turns it into one circle shape, centred on the local origin since `offset`
 * is not applied here.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/core/Register.h"

namespace sky {

void CircleCollider::setRadius(float radius) {
    if (!std::isfinite(radius)) return warnShape("radius is not a finite number; kept");
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::describe(std::vector<Shape>& out) const {
    // The negated comparison also refuses NaN. A radius of 0 or -3 passes the setter's test and is
    // stopped here.
    if (!(radius_ > 0) || !std::isfinite(radius_)) return warnShape("radius must be above 0; no shape");
    Shape s;
    s.kind = Shape::Circle;
    s.points = {Vec2{}};
    s.radius = radius_;
    out.push_back(std::move(s));
}

void CircleCollider::registerFields(TypeBuilder<CircleCollider>& t) {
    t.inherit<Collider>()
        .field("radius", &CircleCollider::radius_)
        .property("radius", &CircleCollider::radius, &CircleCollider::setRadius);
}

SKY_COMPONENT(CircleCollider) {
    CircleCollider::registerFields(t);
}

}  // namespace sky
