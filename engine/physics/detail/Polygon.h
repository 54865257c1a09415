// Inside engine/physics only: splitting a simple polygon into convex pieces small enough for Box2D.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sky::physics_detail {

// Splits a simple outline (either winding, repeated and collinear points allowed) into convex pieces
// of at most `maxVertices` corners, each counter-clockwise. Returns false with a reason when the
// outline has fewer than three distinct corners, no area, points that are not finite, or crosses
// itself.
bool convexPieces(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                  std::string& reason);

// Twice the signed area (positive counter-clockwise).
float twiceArea(const std::vector<Vec2>& points);

}  // namespace sky::physics_detail
