/*
 * Turns a list of path points into a smooth outline and gives it to the mesh renderer and edge
 * collider on the same object, where present. Editing the points changes only the list; the
 * outline, mesh and collider follow when build() runs, which happens on creation and through the
 * "Build" method.
 */
#include "engine/fx/PathTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/Shapes.h"

namespace sky {

detail::Setter<PathPoint> FieldCodec<PathPoint>::compile(const nlohmann::json& j, LoadContext& ctx) {
    PathPoint p;
    // A bare [x, y] is read directly and an object through its "position", so both forms share the
    // parsing below.
    const nlohmann::json* pos = &j;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "position" && it.key() != "sharp")
                return ctx.error("unknown key \"" + it.key() + "\" (position, sharp)"), nullptr;
        auto at = j.find("position");
        if (at == j.end()) return ctx.error("a path point needs a \"position\""), nullptr;
        pos = &*at;
        if (auto s = j.find("sharp"); s != j.end()) {
            if (!s->is_boolean()) return ctx.error("\"sharp\" is true or false"), nullptr;
            p.sharp = s->get<bool>();
        }
    }
    float f[2] = {0, 0};
    if (!detail::readFloats(*pos, f, 2, 2, ctx, "[x, y]")) return nullptr;
    p.position = {f[0], f[1]};
    return detail::assign(p);
}

Vec2 PathTerrain::point(int index) const {
    // A bad index quietly gives the zero vector here, whereas setPoint() logs a warning.
    return index >= 0 && index < pointCount() ? points[index].position : Vec2{};
}

void PathTerrain::setPoint(int index, Vec2 localPosition) {
    if (index < 0 || index >= pointCount()) {
        logWarning("path terrain on ", object().path(), " has no point ", index);
        return;
    }
    // One NaN or infinite point would also spoil the tangents of its neighbours.
    if (!std::isfinite(localPosition.x) || !std::isfinite(localPosition.y)) {
        logWarning("path terrain on ", object().path(), ": point ", index, " is not a finite position");
        return;
    }
    points[index].position = localPosition;
}

void PathTerrain::addAutoPoint(Vec2 localPosition) {
    points.push_back({localPosition, false});
}

void PathTerrain::removePoint(int index) {
    if (index >= 0 && index < pointCount()) points.erase(points.begin() + index);
}

void PathTerrain::onCreate() {
    build(true);
}

// Cubic Hermite pieces through the points; an automatic point's tangent is half the chord between
// its neighbours, a sharp point's is zero, so two sharp ends give a straight edge.
void PathTerrain::sample() {
    outline_.clear();
    const int n = pointCount();
    if (n == 0) return;
    if (n == 1) {
        outline_.push_back(points[0].position);
        return;
    }
    auto at = [&](int i) -> const PathPoint& {
        // The double modulo handles negative indices: with 4 points, -1 becomes 3.
        if (closed) return points[((i % n) + n) % n];
        // Past an open end the end point stands in for its missing neighbour, so its tangent is
        // half the way to the next point.
        return points[std::clamp(i, 0, n - 1)];
    };
    auto tangent = [&](int i) {
        if (at(i).sharp) return Vec2{};
        return (at(i + 1).position - at(i - 1).position) * 0.5f;
    };
    const int pieces = std::clamp(smoothness, 1, 64);
    // A closed path has one more span, from the last point back to the first.
    const int spans = closed ? n : n - 1;
    for (int s = 0; s < spans; ++s) {
        const Vec2 p0 = at(s).position, p1 = at(s + 1).position;
        const Vec2 m0 = tangent(s), m1 = tangent(s + 1);
        // Stops short of t = 1, because the next span starts there. With 4 points and 8 pieces, a
        // closed path gives 32 samples and an open one 24 plus the end point added below.
        for (int k = 0; k < pieces; ++k) {
            const float t = static_cast<float>(k) / pieces;
            const float t2 = t * t, t3 = t2 * t;
            // At t = 0 only h00 is 1 and the rest are 0, so the curve passes exactly through each
            // point.
            const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
            const float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
            outline_.push_back(p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11);
        }
    }
    if (!closed) outline_.push_back(points.back().position);
}

void PathTerrain::build(bool full) {
    sample();
    if (auto* mesh = object().getComponent<MeshRenderer>()) mesh->setPoints(outline_);
    // Without full, the collider keeps the shape it had.
    if (full) recreateCollider();
}

void PathTerrain::recreateCollider() {
    if (auto* edge = object().getComponent<EdgeCollider>()) {
        edge->setLoop(closed);
        edge->setPoints(outline_);
    }
}

SKY_COMPONENT(PathTerrain) {
    t.field("points", &PathTerrain::points)
        .field("closed", &PathTerrain::closed)
        .field("smoothness", &PathTerrain::smoothness)
        .method("Build", [](PathTerrain& p, const Value&) { p.build(true); });
}

}  // namespace sky
