// What renderers submit each frame: world-space triangles, optionally textured, each batch tagged
// with its sort key (sorting layer, order in layer, depth) and an optional world-space clip rectangle
// (UI masks). The render pass sorts the batches and draws them through every camera that shows them.
//
// The helpers take world-space points; a renderer maps its local shape through its Affine2 first
// (see Renderer::localToWorld) or passes the map to the helpers that take one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace sky {

class Texture;

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // texture coordinates, 0..1, (0, 0) at the texture's top-left
};

struct DrawBatch {
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0;        // world z: farther (larger z) draws first among equal layer and order
    uint32_t sequence = 0;  // submission order, the last tie-break
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0, indexCount = 0;
    bool clipped = false;
    Rect clip;         // world space, when clipped
    uint64_t tag = 0;  // free for the drawing pass (the cameras that show the batch)
};

class DrawList {
public:
    // Starts a batch group with this sort key; everything added until the next begin() shares it.
    void begin(int sortingLayer, int sortingOrder, float depth, const Rect* clip = nullptr);

    // Raw triangles: `indices` index into `vertices` (0-based for this call).
    void triangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                   const Texture* texture = nullptr);
    // A quad by its corners in order bottom-left, bottom-right, top-right, top-left; `uv` spans the
    // texture from uvMin (top-left) to uvMax (bottom-right).
    void quad(const Vec2 corners[4], Color color, const Texture* texture = nullptr, Vec2 uvMin = {0, 0},
              Vec2 uvMax = {1, 1});
    void quad(const Vec2 corners[4], const Color colors[4], const Texture* texture, Vec2 uvMin, Vec2 uvMax);
    // The two triangles of a quad with corners 0..3 in order around it. SDL's software renderer draws
    // some pairs laid 0-1-2, 0-2-3 as an upright rectangle even when the quad is slanted (a line
    // along the ground came out a step off); a quad that is not an upright rectangle is laid 0-1-3,
    // 1-2-3, which it always draws as the two triangles.
    static std::array<uint32_t, 6> quadIndices(const Vec2 corners[4]);
    void rect(const Rect& r, Color color, const Affine2& m = {});
    void circle(Vec2 center, float radius, Color color, const Affine2& m = {}, int segments = 0);
    // A simple polygon (convex or not, either winding), filled; self-crossing outlines fill partly.
    void polygon(std::span<const Vec2> points, Color color, const Affine2& m = {});
    // A filled polygon with per-point colours (gradients).
    void polygon(std::span<const Vec2> points, std::span<const Color> colors, const Affine2& m = {});
    // A line strip of `width` world units (in local units when `m` scales), mitred at the joins.
    void polyline(std::span<const Vec2> points, float width, Color color, bool closed, const Affine2& m = {});
    // A stadium between the centres a and b.
    void capsule(Vec2 a, Vec2 b, float radius, Color color, const Affine2& m = {});
    // A line segment.
    void line(Vec2 a, Vec2 b, float width, Color color);
    // A soft edge outside an outline (world space, one colour per point): a strip that fades from
    // each point's colour at `offset` world units outside the line to clear `width` further out,
    // and covers `width` inwards at full colour so that a fill whose corners are rounded to whole
    // pixels meets it without a gap. Outside is to the right of the line's direction when
    // `outsideRight`, else to its left. Its corners keep their sub-pixel places in every picture.
    void fringe(std::span<const Vec2> points, std::span<const Color> colors, bool closed, bool outsideRight,
                float width, float offset = 0);

    // World units one screen pixel spans where the renderer drawing now is seen (set by the render
    // pass for each renderer: its first camera's view), for edges a pixel or so wide.
    void setPixelSize(float worldUnits) { pixelSize_ = worldUnits > 0 ? worldUnits : 1; }
    float pixelSize() const { return pixelSize_; }
    // Vertices [first, end) that keep their sub-pixel places (soft edges), in increasing order.
    struct Span {
        uint32_t first, end;
    };
    const std::vector<Span>& exactVertices() const { return exact_; }

    // The sorted draw order (sort() must run first), and the raw arrays.
    void sort();
    void clear();
    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    bool empty() const { return batches_.empty(); }
    size_t batchCount() const { return batches_.size(); }
    // Sets the tag of every batch from `firstBatch` on.
    void tagFrom(size_t firstBatch, uint64_t tag) {
        for (size_t i = firstBatch; i < batches_.size(); ++i) batches_[i].tag = tag;
    }

    // Fan/ear triangulation of a simple polygon; returns indices into `points`.
    static void triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out);

private:
    DrawBatch& batchFor(const Texture* texture);
    int sortingLayer_ = 0, sortingOrder_ = 0;
    float depth_ = 0;
    bool clipped_ = false;
    Rect clip_;
    uint32_t sequence_ = 0;
    bool fresh_ = true;
    std::vector<DrawBatch> batches_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> scratch_;
    std::vector<Vec2> scratchPoints_;
    std::vector<Span> exact_;
    float pixelSize_ = 1;
};

}  // namespace sky
