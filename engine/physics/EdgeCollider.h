// An edge chain collider: a line through `points` (terrain surfaces), open or closed (`loop`), in the
// object's local units, moved by `offset`. Edges have no inside: overlap tests find them only where
// a shape touches the line, and a point is never inside.
//
// By default both faces collide. With `oneSided` only the face to the left of the point order
// collides (above a surface drawn left to right), and bodies pass through from the other side; the
// edges then join smoothly, so bodies slide over the joints without catching. The side stays the same
// under a mirroring transform.
#pragma once

#include "engine/physics/Collider.h"

namespace sky {

class EdgeCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool oneSided() const { return oneSided_; }
    void setOneSided(bool oneSided);

    void describe(std::vector<Shape>& out) const override;
    static void registerFields(TypeBuilder<EdgeCollider>& t);

private:
    std::vector<Vec2> points_;
    bool loop_ = false;
    bool oneSided_ = false;
};

}  // namespace sky
