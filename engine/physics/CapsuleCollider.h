// A capsule collider: a stadium of `size` (width, height) centred on `offset`. Vertical capsules have
// their round ends at the top and bottom, horizontal ones at the sides; when the short side is the
// long one too, it is a circle. In content "direction" is "Vertical" or "Horizontal".
#pragma once

#include "engine/physics/Collider.h"

namespace sky {

class CapsuleCollider final : public Collider {
public:
    enum class Direction { Vertical, Horizontal };

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    void describe(std::vector<Shape>& out) const override;
    static void registerFields(TypeBuilder<CapsuleCollider>& t);

private:
    Vec2 size_{25, 50};
    Direction direction_ = Direction::Vertical;
};

}  // namespace sky
