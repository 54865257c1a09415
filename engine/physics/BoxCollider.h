// A box collider: a rectangle of `size` centred on `offset`, in the object's local units, turned and
// scaled with the object.
#pragma once

#include "engine/physics/Collider.h"

namespace sky {

class BoxCollider final : public Collider {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    void describe(std::vector<Shape>& out) const override;
    static void registerFields(TypeBuilder<BoxCollider>& t);

private:
    Vec2 size_{50, 50};
};

}  // namespace sky
