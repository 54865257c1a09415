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
// `feather` > 0 softens the shape's outer edge with a strip about that many screen pixels wide that
// fades from its outermost colour to clear (see MeshRenderer).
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
    float feather = 0;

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
//
// The band may carry a drawn texture, `edgeTexture` (a resource path, PNG or SVG, as
// "art/ground/Grass"), tiled along it and tinted by edgeColor: u runs along the outline, one repeat
// every `edgeTextureLength` world units (0: the band's width times the texture's width over its
// height, so that it shows undistorted), v across the band, the texture's top row at the outline.
//
// `feather` > 0 gives the outline an anti-aliased edge: a strip about `feather` screen pixels wide
// outside it that fades from the edge's colour (the band's where there is one, else the fill's) to
// clear, along the top edges as the band chooses them, or the whole outline with
// `featherAllAround`. 1 smooths the stair steps of a slope; ground pieces laid end to end keep
// featherAllAround off, so that their upright sides do not show a seam.
class MeshRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    std::vector<Color> colors;
    bool gradient = false;
    Color topColor = Color::white();
    float edgeWidth = 0;
    Color edgeColor = Color::white();
    bool edgeAllAround = false;
    TexturePtr edgeTexture;
    float edgeTextureLength = 0;
    float feather = 0;
    bool featherAllAround = false;

    // Replaces the outline (the path terrain moves its points at run time).
    void setPoints(std::vector<Vec2> p);
    void draw(DrawList& list) override;
    Rect worldBounds() const override;

private:
    Color outerRowColor(const Texture& t) const;
    std::vector<uint32_t> triangles_;
    std::vector<Vec2> triangulated_;  // the points the triangles belong to
    // The edge texture's outer colour, for the texture and version it was taken from.
    mutable const Texture* rowOf_ = nullptr;
    mutable uint32_t rowVersion_ = 0;
    mutable Color rowColor_;
    // The local bounds of `points`, and the points they were taken from.
    mutable Rect pointBounds_;
    mutable std::vector<Vec2> boundedPoints_;
};

}  // namespace sky
