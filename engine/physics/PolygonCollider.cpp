/*
 * Describes one outline as a set of convex polygon shapes. The split is made on the first
 * describe() after the points change and cached in mutable members, so later calls copy the pieces
 * or repeat the failure.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/Register.h"
#include "engine/physics/detail/Polygon.h"

namespace sky {

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Must precede shapeChanged(), or a describe() during the rebuild would return the old pieces.
    split_ = false;
    shapeChanged();
}

void PolygonCollider::describe(std::vector<Shape>& out) const {
    if (points_.empty()) return;  // not given yet
    if (!split_) {
        // Set even if the split fails, so a bad outline is not worked through again.
        split_ = true;
        failure_.clear();
        // Eight corners at most: Box2D's limit for one convex polygon.
        if (!physics_detail::convexPieces(points_, 8, pieces_, failure_)) pieces_.clear();
    }
    if (!failure_.empty()) return warnShape(failure_ + "; no shape");
    for (auto& p : pieces_) {
        Shape s;
        s.kind = Shape::Polygon;
        s.points = p;
        out.push_back(std::move(s));
    }
}

void PolygonCollider::registerFields(TypeBuilder<PolygonCollider>& t) {
    t.inherit<Collider>().field("points", &PolygonCollider::points_);
}

SKY_COMPONENT(PolygonCollider) {
    PolygonCollider::registerFields(t);
}

}  // namespace sky
