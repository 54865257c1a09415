// A polygon collider: one simple outline (convex or not, either winding) in the object's local units,
// moved by `offset`. Concave outlines are split into convex pieces for the physics; an outline that
// crosses itself or has fewer than three distinct corners gives no shape (logged, naming the object).
#pragma once

#include <string>

#include "engine/physics/Collider.h"

namespace sky {

class PolygonCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    void describe(std::vector<Shape>& out) const override;
    static void registerFields(TypeBuilder<PolygonCollider>& t);

private:
    std::vector<Vec2> points_;
    // The convex split of points_, kept until the points change.
    mutable std::vector<std::vector<Vec2>> pieces_;
    mutable std::string failure_;
    mutable bool split_ = false;
};

}  // namespace sky
