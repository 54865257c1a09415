// A circle collider: `radius` around `offset`, in the object's local units. Under a non-uniform scale
// the radius follows the larger of the x and y scales.
#pragma once

#include "engine/physics/Collider.h"

namespace sky {

class CircleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    // A radius of 0 or less leaves the collider without a shape (logged).
    void setRadius(float radius);

    void describe(std::vector<Shape>& out) const override;
    static void registerFields(TypeBuilder<CircleCollider>& t);

private:
    float radius_ = 25;
};

}  // namespace sky
