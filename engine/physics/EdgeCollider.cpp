/*
 * Stores a point list and two flags, and describes them as a single chain shape. Each setter
 * stores its value unchecked and asks for a rebuild; the points are judged only in describe(),
 * which adds either one complete chain or nothing.
 */
#include "engine/physics/EdgeCollider.h"

#include <cmath>

#include "engine/core/Register.h"

namespace sky {

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider::setLoop(bool loop) {
    loop_ = loop;
    shapeChanged();
}

void EdgeCollider::setOneSided(bool oneSided) {
    oneSided_ = oneSided;
    shapeChanged();
}

void EdgeCollider::describe(std::vector<Shape>& out) const {
    for (const Vec2& p : points_)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return warnShape("a point is not a finite number; no shape");
    if (points_.empty()) return;  // not given yet
    // Two points make one open segment, but the same two with loop_ set are refused, since a
    // closed chain needs a third. An empty list has already returned without a warning.
    if (points_.size() < (loop_ ? 3u : 2u))
        return warnShape(loop_ ? "a loop needs three points; no shape"
                               : "an edge needs two points; no shape");
    Shape s;
    s.kind = Shape::Chain;
    s.points = points_;
    s.loop = loop_;
    s.oneSided = oneSided_;
    out.push_back(std::move(s));
}

void EdgeCollider::registerFields(TypeBuilder<EdgeCollider>& t) {
    t.inherit<Collider>()
        .field("points", &EdgeCollider::points_)
        .field("loop", &EdgeCollider::loop_)
        .field("oneSided", &EdgeCollider::oneSided_);
}

SKY_COMPONENT(EdgeCollider) {
    EdgeCollider::registerFields(t);
}

}  // namespace sky
