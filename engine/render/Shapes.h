// Renderers of flat art: shapes (rectangle, circle, polygon, capsule; filled or as an outline),
// sprites, and meshes (filled polygons with an edge band and per-point colours, for ground and
// gradients).
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace sky {

enum class ShapeKind { Rectangle, Circle, Polygon, Capsule };

// A shape in the object's local space, centred on `offset`.
//   Rectangle: `size` wide and high; Circle: `radius`; Polygon: `points`;
//   Capsule: `size` wide and high, rounded on its shorter sides.
// `filled` fills it in the renderer's tint; outlineWidth > 0 adds an outline that wide, in
// `outlineColor` when filled too, else in the tint. A material's texture is stretched over the shape.
class ShapeRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Rectangle;
    Vec2 size{100, 100};
    float radius = 50;
    std::vector<Vec2> points;
    Vec2 offset{};
    bool filled = true;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    int segments = 0;  // circle and capsule smoothness; 0 picks by size

    void draw(DrawList& list) override;
    Rect worldBounds() const override;
    // The shape's outline in local space (closed), as drawn.
    std::vector<Vec2> outline() const;
};

// A sprite drawn `size` world units large (0: the sprite's own size), tinted by the colour.
class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    Vec2 size{};

    void draw(DrawList& list) override;
    Rect worldBounds() const override;
    Vec2 drawSize() const;
};

// A filled polygon (`points`, local space) with optional per-point colours (`colors`, one per point;
// fewer: the renderer colour for the rest), an optional vertical gradient (topColor over bottom
// colour = the renderer colour) and an edge band: a strip `edgeWidth` wide along the outline's top
// side (edges whose outward normal points up, as the grass line of ground) or the whole outline
// (`edgeAllAround`), in `edgeColor`, inside the polygon. The material's texture, if any, is stretched
// over the polygon's bounds.
class MeshRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    std::vector<Color> colors;
    bool gradient = false;
    Color topColor = Color::white();
    float edgeWidth = 0;
    Color edgeColor = Color::white();
    bool edgeAllAround = false;

    // Replaces the outline (the path terrain moves its points at run time).
    void setPoints(std::vector<Vec2> p);
    void draw(DrawList& list) override;
    Rect worldBounds() const override;

private:
    std::vector<uint32_t> triangles_;
    std::vector<Vec2> triangulated_;  // the points the triangles belong to
    // The local bounds of `points`, and the points they were taken from.
    mutable Rect pointBounds_;
    mutable std::vector<Vec2> boundedPoints_;
};

}  // namespace sky
