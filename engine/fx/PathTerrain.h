// Path terrain: a smooth outline through a few control points (local units), whose fill is drawn by
// the MeshRenderer and whose surface is the EdgeCollider of the same object. Game code moves the
// points at run time (the lava pool's top and bottom rise and fall) and then rebuilds.
//
//   {"type": "PathTerrain", "closed": true, "smoothness": 8,
//    "points": [[-200, -40], [-200, 40], [200, 40], {"position": [200, -40], "sharp": true}]}
//
// The outline passes through every point: an automatic point is smoothed through (its tangent follows
// its neighbours), a sharp point makes a corner. `smoothness` pieces are sampled between two points.
// Building writes the outline to the mesh and to the collider (a closed path makes a closed edge
// loop); without either component that half is skipped. The terrain is built once when created.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Register.h"

namespace sky {

struct PathPoint {
    Vec2 position;
    bool sharp = false;
};

template <>
struct FieldCodec<PathPoint> {
    static detail::Setter<PathPoint> compile(const nlohmann::json& j, LoadContext& ctx);
};

class PathTerrain : public Component {
public:
    std::vector<PathPoint> points;
    bool closed = true;
    int smoothness = 8;

    int pointCount() const { return static_cast<int>(points.size()); }
    // The point's position (local units); (0, 0) for an index out of range.
    Vec2 point(int index) const;
    // Moves a point; it shows after the next build. An index out of range is logged and ignored.
    void setPoint(int index, Vec2 localPosition);
    // Adds an automatic point at the end of the path.
    void addAutoPoint(Vec2 localPosition);
    void removePoint(int index);

    // Recomputes the outline; a full build also hands it to the collider.
    void build(bool full = true);
    // Hands the current outline to the collider again.
    void recreateCollider();
    // The outline as last built, local units.
    const std::vector<Vec2>& outline() const { return outline_; }

    void onCreate() override;

private:
    void sample();
    std::vector<Vec2> outline_;
};

}  // namespace sky
