/*
 * Turns shapes into triangles in shared vertex and index arrays, grouped into batches that carry a
 * sort key, a texture and a clip. A caller sets the key with begin, then adds shapes; the filled
 * ones are triangulated, the strips build their own indices, and both end in triangles, which asks
 * batchFor for the batch to extend. Sorting reorders only the batches, whose index ranges keep
 * pointing into the untouched arrays. The scratch buffers are shared between calls, so one list
 * serves one thread at a time.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace sky {
namespace {
// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise with y
// up, zero when the points lie on one line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Works for either winding: the point is outside only when it lies left of one edge and right of
// another. A point exactly on an edge counts as inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Circle smoothness by size: radius 30 gives 10 + 10 = 20 segments, small circles get 12 and large
// ones stop at 96.
int segmentsFor(float worldRadius) {
    return std::clamp(static_cast<int>(10 + worldRadius / 3), 12, 96);
}

// The geometric mean of the two axis scales: a map that scales by 2 and by 8 gives 4. Reflections
// count as positive.
float scaleOf(const Affine2& m) {
    return std::sqrt(std::abs(m.determinant()));
}
}  // namespace

// Marks the group fresh, so that the next triangles open a new batch even if the texture is the
// same; otherwise they would join a batch with the old key and clip.
void DrawList::begin(int sortingLayer, int sortingOrder, float depth, const Rect* clip) {
    sortingLayer_ = sortingLayer;
    sortingOrder_ = sortingOrder;
    depth_ = depth;
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    fresh_ = true;
}

// Extends the last batch while the texture stays the same and no begin() came between. The
// returned reference points into batches_, so it holds only until the next batch is added.
DrawBatch& DrawList::batchFor(const Texture* texture) {
    if (!fresh_ && !batches_.empty() && batches_.back().texture == texture) return batches_.back();
    fresh_ = false;
    DrawBatch b;
    b.sortingLayer = sortingLayer_;
    b.sortingOrder = sortingOrder_;
    b.depth = depth_;
    b.sequence = sequence_++;
    b.texture = texture;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    b.clipped = clipped_;
    b.clip = clip_;
    batches_.push_back(b);
    return batches_.back();
}

void DrawList::triangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                         const Texture* texture) {
    if (vertices.empty() || indices.size() < 3) return;
    // The batch must be chosen before any index is appended, because a new batch takes the current
    // end of indices_ as its firstIndex.
    DrawBatch& b = batchFor(texture);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // One or two indices left over after the last whole triangle are dropped: 8 indices draw two
    // triangles.
    size_t usable = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < usable; ++i) {
        uint32_t k = indices[i];
        // Indices are rebased from this call's vertices to the shared array. One that is out of
        // range falls back to the call's first vertex, so that it cannot reach past the data.
        indices_.push_back(base + (k < vertices.size() ? k : 0));
    }
    b.indexCount += static_cast<uint32_t>(usable);
}

void DrawList::quad(const Vec2 corners[4], Color color, const Texture* texture, Vec2 uvMin, Vec2 uvMax) {
    const Color colors[4] = {color, color, color, color};
    quad(corners, colors, texture, uvMin, uvMax);
}

void DrawList::quad(const Vec2 corners[4], const Color colors[4], const Texture* texture, Vec2 uvMin,
                    Vec2 uvMax) {
    // Texture v runs down while world y runs up, so the bottom corners take uvMax.y and the top
    // corners uvMin.y.
    const Vertex v[4] = {{corners[0], colors[0], {uvMin.x, uvMax.y}},
                         {corners[1], colors[1], {uvMax.x, uvMax.y}},
                         {corners[2], colors[2], {uvMax.x, uvMin.y}},
                         {corners[3], colors[3], {uvMin.x, uvMin.y}}};
    const auto idx = quadIndices(corners);
    triangles(v, idx, texture);
}

std::array<uint32_t, 6> DrawList::quadIndices(const Vec2 c[4]) {
    const bool upright = (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) ||
                         (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y);
    if (upright) return {0, 1, 2, 0, 2, 3};
    return {0, 1, 3, 1, 2, 3};
}

void DrawList::rect(const Rect& r, Color color, const Affine2& m) {
    if (r.empty()) return;
    const Vec2 c[4] = {m.apply(r.min), m.apply({r.max.x, r.min.y}), m.apply(r.max),
                       m.apply({r.min.x, r.max.y})};
    quad(c, color);
}

void DrawList::circle(Vec2 center, float radius, Color color, const Affine2& m, int segments) {
    // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0)) return;
    int n = segments > 2 ? segments : segmentsFor(radius * scaleOf(m));
    scratchPoints_.clear();
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        scratchPoints_.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    // The buffer is moved out for the call and back afterwards, which keeps its capacity for the
    // next circle.
    std::vector<Vec2> pts = std::move(scratchPoints_);
    polygon(pts, color, m);
    scratchPoints_ = std::move(pts);
}

void DrawList::polygon(std::span<const Vec2> points, Color color, const Affine2& m) {
    if (points.size() < 3) return;
    scratch_.clear();
    // Triangulation runs on the local points and yields indices into them, so there must be
    // exactly one vertex per point, in the same order.
    triangulate(points, scratch_);
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (auto p : points) v.push_back({m.apply(p), color, {0, 0}});
    triangles(v, scratch_);
}

void DrawList::polygon(std::span<const Vec2> points, std::span<const Color> colors, const Affine2& m) {
    if (points.size() < 3) return;
    scratch_.clear();
    triangulate(points, scratch_);
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        v.push_back({m.apply(points[i]), i < colors.size() ? colors[i] : Color::white(), {0, 0}});
    triangles(v, scratch_);
}

void DrawList::polyline(std::span<const Vec2> points, float width, Color color, bool closed,
                        const Affine2& m) {
    size_t n = points.size();
    if (n < 2 || !(width > 0)) return;
    std::vector<Vec2> pts(n);
    for (size_t i = 0; i < n; ++i) pts[i] = m.apply(points[i]);
    // The points are already mapped to world space, so the width has to be scaled separately, by
    // the map's mean scale.
    float half = width * scaleOf(m) * 0.5f;
    auto normal = [](Vec2 a, Vec2 b) {
        Vec2 d = (b - a).normalized();
        return Vec2{-d.y, d.x};
    };
    std::vector<Vertex> v;
    v.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vec2 np = hasPrev ? normal(pts[(i + n - 1) % n], pts[i]) : Vec2{};
        Vec2 nn = hasNext ? normal(pts[i], pts[(i + 1) % n]) : Vec2{};
        // An end of an open strip uses its only segment's normal; a join uses the bisector of both
        // normals.
        Vec2 dir = !hasPrev ? nn : !hasNext ? np : (np + nn).normalized();
        float cosHalf = hasPrev && hasNext ? Vec2::dot(dir, nn) : 1;
        // Along the bisector the offset must grow by 1 / cos of half the turn to keep the strip's
        // width: a right-angle turn gives half / 0.707, or 1.41 x half. The floor of 0.25 stops
        // spikes at 4 x half.
        float len = half / std::max(cosHalf, 0.25f);  // mitre, limited on sharp turns
        v.push_back({pts[i] + dir * len, color, {0, 0}});
        v.push_back({pts[i] - dir * len, color, {0, 0}});
    }
    std::vector<uint32_t> idx;
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        // Each point owns two vertices, 2i and 2i + 1. The modulo joins the last point to the
        // first in a closed line; an open one has a segment fewer and never wraps.
        uint32_t a = static_cast<uint32_t>(2 * i), b = static_cast<uint32_t>(2 * ((i + 1) % n));
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    triangles(v, idx);
}

void DrawList::capsule(Vec2 a, Vec2 b, float radius, Color color, const Affine2& m) {
    if (!(radius > 0)) return;
    Vec2 d = b - a;
    float len = d.length();
    // Without a length there is no direction to build the caps from, so the shape becomes a
    // circle.
    if (len < 1e-6f) return circle(a, radius, color, m);
    Vec2 dir = d / len;
    float base = std::atan2(dir.y, dir.x);
    int half = std::max(6, segmentsFor(radius * scaleOf(m)) / 2);
    std::vector<Vec2> pts;
    // Each half circle runs counter-clockwise from one side of the axis to the other. The straight
    // sides come from joining the end of one cap to the start of the other.
    for (int i = 0; i <= half; ++i) {  // the cap around b, then around a
        float t = base - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
        pts.push_back(b + Vec2{std::cos(t), std::sin(t)} * radius);
    }
    for (int i = 0; i <= half; ++i) {
        float t = base + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
        pts.push_back(a + Vec2{std::cos(t), std::sin(t)} * radius);
    }
    polygon(pts, color, m);
}

void DrawList::line(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 p[2] = {a, b};
    polyline(p, width, color, false);
}

void DrawList::fringe(std::span<const Vec2> pts, std::span<const Color> colors, bool closed,
                      bool outsideRight, float width, float offset) {
    const size_t n = pts.size();
    if (n < 2 || !(width > 0) || colors.size() < n) return;
    const float side = outsideRight ? 1.0f : -1.0f;
    auto outward = [&](size_t a, size_t b) {
        const Vec2 d = (pts[b] - pts[a]).normalized();
        return Vec2{d.y, -d.x} * side;
    };
    std::vector<Vertex> v;
    v.reserve(n * 3);
    // Three vertices per point: inside at full colour, on the offset edge at full colour, and
    // outside at alpha 0. The fade is the blend between the last two.
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        const Vec2 np = hasPrev ? outward((i + n - 1) % n, i) : Vec2{};
        const Vec2 nn = hasNext ? outward(i, (i + 1) % n) : Vec2{};
        Vec2 dir = !hasPrev ? nn : !hasNext ? np : (np + nn).normalized();
        if (dir.length() < 0.5f) dir = hasNext ? nn : np;  // a point that turns straight back
        const float cosHalf = hasPrev && hasNext ? std::max(Vec2::dot(dir, nn), 0.25f) : 1;
        // Offset and width are both divided by the cosine, so that the bands keep their thickness
        // through a corner, up to the 4 x limit.
        const Vec2 edge = pts[i] + dir * (offset / cosHalf), step = dir * (width / cosHalf);
        const Color c = colors[i];
        v.push_back({edge - step, c, {0, 0}});
        v.push_back({edge, c, {0, 0}});
        v.push_back({edge + step, {c.r, c.g, c.b, 0}, {0, 0}});
    }
    std::vector<uint32_t> idx;
    const size_t segs = closed ? n : n - 1;
    idx.reserve(segs * 12);
    for (size_t i = 0; i < segs; ++i) {
        const uint32_t a = static_cast<uint32_t>(3 * i), b = static_cast<uint32_t>(3 * ((i + 1) % n));
        // Two bands per segment, inner and fading, of two triangles each: the 12 indices reserved
        // above.
        for (uint32_t row = 0; row < 2; ++row)
            idx.insert(idx.end(), {a + row, a + row + 1, b + row + 1, a + row, b + row + 1, b + row});
    }
    // Read before triangles() appends, so that the span covers just this strip. Vertices are only
    // ever appended between clears, which keeps the spans in increasing order.
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    triangles(v, idx);
    exact_.push_back({first, static_cast<uint32_t>(vertices_.size())});
}

// Run it after all shapes are in. batchFor assumes that the last batch owns the end of the index
// array, which no longer holds once batches move, so a begin() or clear() must come before more
// triangles.
void DrawList::sort() {
    std::stable_sort(batches_.begin(), batches_.end(), [](const DrawBatch& x, const DrawBatch& y) {
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.sequence < y.sequence;
    });
}

// The sort key, clip and pixel size stay as they were; a new frame sets its key through begin().
void DrawList::clear() {
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    exact_.clear();
    sequence_ = 0;
    fresh_ = true;
}

// Appends to `out` without clearing it. The triangles come out counter-clockwise in the space of
// the points, whichever way the outline winds.
void DrawList::triangulate(std::span<const Vec2> pts, std::vector<uint32_t>& out) {
    const size_t n = pts.size();
    if (n < 3) return;
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 &p = pts[i], &q = pts[(i + 1) % n];
        // The shoelace sum, twice the signed area; only its sign is used, to choose the direction
        // of the ring.
        area += p.x * q.y - q.x * p.y;
    }
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(area >= 0 ? i : n - 1 - i);
    // Ear clipping on the counter-clockwise ring; a ring with no ear left (a self-crossing outline)
    // is finished as a fan so that nothing is dropped silently.
    size_t guard = 0;
    // Each pass removes one point or ends the loop, so a ring of n points needs at most n - 3
    // passes.
    while (ring.size() > 3 && guard < n * n) {
        bool clipped = false;
        const size_t m = ring.size();
        for (size_t i = 0; i < m; ++i) {
            uint32_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            float cr = cross(a, b, c);
            // Not a left turn. A clearly reflex corner cannot be an ear and is skipped for now; it
            // may become one after its neighbours are cut.
            if (cr <= 1e-9f) {
                if (std::abs(cr) <= 1e-9f && ring.size() > 3) {  // a straight or doubled point: drop it
                    ring.erase(ring.begin() + static_cast<long>(i));
                    clipped = true;
                    break;
                }
                continue;
            }
            bool ear = true;
            for (size_t j = 0; j < m && ear; ++j) {
                uint32_t k = ring[j];
                if (k == ia || k == ib || k == ic) continue;
                // A point that shares its place with a corner would count as inside and block the
                // ear, as happens where an outline touches itself.
                if (pts[k] == a || pts[k] == b || pts[k] == c) continue;
                if (inTriangle(pts[k], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        ++guard;
        if (!clipped) break;
    }
    // For the usual ring of three this emits the one last triangle; for a ring that ran out of
    // ears it fans out from its first point.
    for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
}

}  // namespace sky
