/*
 * Checks a collider outline and splits it into convex pieces. The outline is first tidied of
 * near-duplicate and needless corners, then rejected if it crosses itself or has no area, and
 * turned counterclockwise. An outline that is already convex and small enough passes through
 * whole; others are cut into triangles, which are merged again where the result stays convex. The
 * sign of the cross product drives nearly every test, so the winding must be settled before the
 * cutting starts.
 */
#include "engine/physics/detail/Polygon.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sky::physics_detail {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. With o (0, 0), a (1, 0) and b (0, 1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Opposite signs on both segments mean a true crossing. A zero means an end lies on the other's
// line, and it counts if it falls within that segment, so merely touching is a crossing too.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Compares bounding ranges only, which is enough because r is already known to be on the line
    // through p and q.
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Needs a counterclockwise triangle. Points on its border count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Convex with every corner turning left by more than `eps` (relative to the edge lengths).
bool strictlyConvex(const std::vector<Vec2>& pts) {
    // Looks at corners one by one, so the outline must already be known not to cross itself. The
    // cross product over both edge lengths is the sine of the turn, which makes the tolerance
    // independent of size.
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        float scale = (b - a).length() * (c - b).length();
        if (cross(a, b, c) <= 1e-6f * scale) return false;
    }
    return true;
}

}  // namespace

// Shoelace sum, positive for counterclockwise outlines: the unit square gives 2. The products are
// taken in double because large coordinates nearly cancel.
float twiceArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a);
}

// On failure, reason is set and pieces is left empty; on success, reason is untouched. The outline
// closes by itself, and a last point repeating the first is dropped.
bool convexPieces(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                  std::string& reason) {
    pieces.clear();
    for (const Vec2& p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            reason = "a point is not a finite number";
            return false;
        }
    // Size of the outline, so that the tolerances follow its scale.
    float extent = 0;
    for (const Vec2& p : outline) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // Float spacing grows with the coordinates, so the distance does as well: an extent of 1000
    // gives 0.001, while anything up to 100 keeps the floor of 0.0001.
    const float weld = std::max(1e-4f, extent * 1e-6f);

    std::vector<Vec2> pts;
    for (const Vec2& p : outline)
        if (pts.empty() || Vec2::distance(pts.back(), p) > weld) pts.push_back(p);
    while (pts.size() > 1 && Vec2::distance(pts.front(), pts.back()) <= weld) pts.pop_back();
    // Drop corners that lie on the line of their neighbours.
    for (bool changed = true; changed && pts.size() >= 3;) {
        // Removing a corner changes the angles at its neighbours, so passes repeat until one
        // removes nothing.
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            float scale = std::max((b - a).length() * (c - b).length(), 1e-12f);
            // The dot product tells a straight run from a spike that doubles back, where the cross
            // product is near zero too. A spike is kept for the later checks to judge.
            if (std::fabs(cross(a, b, c)) <= 1e-6f * scale && Vec2::dot(b - a, c - b) >= 0) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (pts.size() < 3) {
        reason = "fewer than three distinct corners";
        return false;
    }
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbouring edges share a corner
            if (segmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
                reason = "the outline crosses itself";
                return false;
            }
        }

    float area = twiceArea(pts);
    if (std::fabs(area) <= weld * weld) {
        reason = "the outline has no area";
        return false;
    }
    // Ear clipping and the convexity test both take a left turn as convex, so a clockwise outline
    // has to be reversed first.
    if (area < 0) std::reverse(pts.begin(), pts.end());

    if (static_cast<int>(n) <= maxVertices && strictlyConvex(pts)) {
        pieces.push_back(pts);
        return true;
    }

    // Ear clipping into triangles (indices into pts)...
    std::vector<std::vector<size_t>> polys;
    std::vector<size_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = i;
    size_t start = 0;
    // Each round cuts off one corner as a triangle, so six corners end as four triangles: three
    // clipped and the ring that remains.
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t t = 0; t < ring.size(); ++t) {
            size_t m = ring.size();
            size_t k = (start + t) % m;
            size_t ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
            // A corner turning right or running straight cannot be an ear.
            if (cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;
            bool empty = true;
            for (size_t q : ring) {
                if (q == ia || q == ib || q == ic) continue;
                // Another ring corner inside or on the border would be cut by the new edge or
                // touch it, so this ear is refused.
                if (insideTriangle(pts[q], pts[ia], pts[ib], pts[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(k));
            // The erase moves the next corner into place k, and the search resumes there. Clipping
            // k = 4 of a ring of five leaves four, and 4 % 4 wraps to 0.
            start = k % ring.size();
            clipped = true;
            break;
        }
        // No ear was found; the ring still has more than three corners, which the check below
        // turns into a failure.
        if (!clipped) break;
    }
    if (ring.size() != 3) {
        reason = "the outline could not be split into convex pieces";
        return false;
    }
    polys.push_back(ring);

    // ...then merge neighbours while the union stays convex and small enough (Hertel-Mehlhorn).
    auto asPoints = [&](const std::vector<size_t>& idx) {
        std::vector<Vec2> out;
        out.reserve(idx.size());
        for (size_t i : idx) out.push_back(pts[i]);
        return out;
    };
    for (bool merged = true; merged;) {
        merged = false;
        // Pieces all run counterclockwise, so two neighbours walk their shared edge in opposite
        // directions. Looking up the reversed edge finds the neighbour, and an edge of the outline
        // itself finds none. The map is rebuilt each round because a merge shifts the piece
        // indices.
        std::map<std::pair<size_t, size_t>, size_t> edgeOwner;
        for (size_t p = 0; p < polys.size(); ++p)
            for (size_t k = 0; k < polys[p].size(); ++k)
                edgeOwner[{polys[p][k], polys[p][(k + 1) % polys[p].size()]}] = p;
        for (size_t p = 0; p < polys.size() && !merged; ++p) {
            auto& P = polys[p];
            for (size_t k = 0; k < P.size() && !merged; ++k) {
                size_t u = P[k], v = P[(k + 1) % P.size()];
                auto it = edgeOwner.find({v, u});
                if (it == edgeOwner.end() || it->second == p) continue;
                auto& Q = polys[it->second];
                // The two shared corners would be counted twice: two triangles join into 3 + 3 - 2
                // = 4 corners.
                if (static_cast<int>(P.size() + Q.size() - 2) > maxVertices) continue;
                // P walks u -> v; Q walks v -> u. The union: P from v round to u, then Q's corners
                // between u and v.
                std::vector<size_t> joined;
                size_t startP = (k + 1) % P.size();
                // With P = 0, 1, 2 and Q = 0, 2, 3 the shared edge runs from u = 2 to v = 0. P
                // contributes 0, 1, 2, and Q adds the 3 between its u and v, giving 0, 1, 2, 3.
                for (size_t s = 0; s < P.size(); ++s) joined.push_back(P[(startP + s) % P.size()]);
                size_t qu = 0;
                while (Q[qu] != u) ++qu;
                for (size_t s = 1; s + 1 < Q.size(); ++s) joined.push_back(Q[(qu + s) % Q.size()]);
                // A union with a dent or a straight corner is refused, and the two pieces stay
                // apart.
                if (!strictlyConvex(asPoints(joined))) continue;
                size_t q = it->second;
                P = std::move(joined);
                polys.erase(polys.begin() + static_cast<long>(q));
                merged = true;
            }
        }
    }
    for (auto& p : polys) pieces.push_back(asPoints(p));
    return true;
}

}  // namespace sky::physics_detail
