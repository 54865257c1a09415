/*
 * Turns shape outlines, sprite rectangles and polygon meshes into coloured, textured geometry for
 * a DrawList, and gives the local bounds that the base class turns into world bounds. Shapes build
 * their points afresh through outline() at each draw; a mesh keeps its triangles, local bounds and
 * edge colour, and checks them against the points or texture version they came from. Points are
 * laid out in local space and moved by localToWorld(), so drawing follows the drawn pose while
 * worldBounds() keeps to the real one. A mesh adds its fill first, then the soft edge, then the
 * band.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Register.h"
#include "engine/core/Transform.h"

namespace sky {
namespace {
// Starts from Rect::none(), so no points give that rectangle back.
Rect boundsOf(std::span<const Vec2> pts) {
    Rect r = Rect::none();
    for (auto p : pts) r = r.including(p);
    return r;
}

// Filled triangles of a local outline, with the texture (if any) stretched over its bounds.
void fill(DrawList& list, std::span<const Vec2> pts, bool convex, Color color, const Texture* tex,
          const Affine2& m) {
    if (pts.size() < 3) return;
    if (!tex) {
        if (convex) {
            std::vector<Vertex> v;
            v.reserve(pts.size());
            for (auto p : pts) v.push_back({m.apply(p), color, {0, 0}});
            std::vector<uint32_t> idx;
            idx.reserve((pts.size() - 2) * 3);
            // A fan around point 0: five points give (0,1,2), (0,2,3), (0,3,4). This covers the
            // outline only when it is convex; others need triangulate().
            for (uint32_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
            list.triangles(v, idx);
        } else {
            list.polygon(pts, color, m);
        }
        return;
    }
    Rect b = boundsOf(pts);
    Vec2 s = b.size();
    std::vector<Vertex> v;
    // u runs left to right and v is turned over, 0 at the top of the bounds, since row 0 of an
    // image is its top. An outline with no width or height gets 0 there instead of a division by
    // zero.
    for (auto p : pts)
        v.push_back({m.apply(p),
                     color,
                     {s.x > 0 ? (p.x - b.min.x) / s.x : 0, s.y > 0 ? 1 - (p.y - b.min.y) / s.y : 0}});
    std::vector<uint32_t> idx;
    if (convex)
        for (uint32_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
    else
        DrawList::triangulate(pts, idx);
    list.triangles(v, idx, tex);
}

// A count above 2 is taken as asked; otherwise it grows with the size in the world. Radius 50
// gives 26 segments, radius 3 is raised from 11 to 12, and radius 300 is held at 96 instead of
// 110.
int roundSegments(float worldRadius, int asked) {
    if (asked > 2) return asked;
    return std::clamp(static_cast<int>(10 + worldRadius / 3), 12, 96);
}
}  // namespace

std::vector<Vec2> ShapeRenderer::outline() const {
    std::vector<Vec2> pts;
    // The root of the determinant is the mean scale of both axes: a pose scaled by 2 and 8 counts
    // as 4. It only picks the smoothness; the points themselves stay local.
    float scale = std::sqrt(std::abs(Affine2::of(transform()).determinant()));
    switch (shape) {
        case ShapeKind::Rectangle: {
            Vec2 h = size * 0.5f;
            // Counter-clockwise from the lower left when both sides are positive.
            pts = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                   offset + Vec2{-h.x, h.y}};
            break;
        }
        case ShapeKind::Circle: {
            int n = roundSegments(radius * scale, segments);
            // The last point stops one step short of the full turn, as the outline closes itself.
            for (int i = 0; i < n; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
                pts.push_back(offset + Vec2{std::cos(a), std::sin(a)} * radius);
            }
            break;
        }
        case ShapeKind::Polygon:
            for (auto p : points) pts.push_back(p + offset);
            break;
        // Two half circles joined by straight sides. Size 100 by 40 gives r 20 and reach 30, so
        // the caps centre 30 to the left and right of `offset`. With equal sides reach is 0 and
        // the caps make a circle.
        case ShapeKind::Capsule: {
            bool wide = size.x >= size.y;
            float r = (wide ? size.y : size.x) * 0.5f;
            float reach = std::max(0.0f, (wide ? size.x : size.y) * 0.5f - r);
            Vec2 axis = wide ? Vec2{1, 0} : Vec2{0, 1};
            Vec2 a = offset - axis * reach, b = offset + axis * reach;
            float base = wide ? 0 : kPi / 2;
            // Each cap gets half the segments of a full circle but at least 6. For r 20 at scale 1
            // that is 16 / 2 = 8 steps, so 9 points a cap, both ends included.
            int half = std::max(6, roundSegments(r * scale, segments) / 2);
            for (int i = 0; i <= half; ++i) {
                // The first cap sweeps from -90 to 90 degrees about the axis at `b`, the second
                // goes on from 90 to 270 at `a`, so the whole outline runs counter-clockwise.
                float t = base - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
                pts.push_back(b + Vec2{std::cos(t), std::sin(t)} * r);
            }
            for (int i = 0; i <= half; ++i) {
                float t = base + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
                pts.push_back(a + Vec2{std::cos(t), std::sin(t)} * r);
            }
            break;
        }
    }
    return pts;
}

void ShapeRenderer::draw(DrawList& list) {
    auto pts = outline();
    if (pts.size() < 3) return;
    Affine2 m = localToWorld();
    Color c = tint();
    // The built-in shapes are convex by construction and take the cheap fan; a polygon's points
    // may be concave and are triangulated.
    if (filled) fill(list, pts, shape != ShapeKind::Polygon, c, materialTexture(), m);
    if (outlineWidth > 0) list.polyline(pts, outlineWidth, filled ? outlineColor : c, true, m);
    if (feather > 0 && (filled || outlineWidth > 0)) {
        std::vector<Vec2> world(pts.size());
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            world[i] = m.apply(pts[i]);
            const Vec2 &p = pts[i], &q = pts[(i + 1) % pts.size()];
            // The shoelace sum is twice the signed area, positive for a counter-clockwise outline.
            // Only its sign is used.
            area += p.x * q.y - q.x * p.y;
        }
        // The strip continues whatever lies outermost: the outline's colour over a fill, else the
        // tint, which an unfilled outline is drawn in too.
        const Color edge = outlineWidth > 0 && filled ? outlineColor : c;
        const std::vector<Color> colors(pts.size(), edge);
        const float scale = std::sqrt(std::abs(m.determinant()));
        // A mirrored pose has a negative determinant and turns the winding round, so the product
        // tells which side is outside in the world. The last argument starts the strip at the
        // outline's outer side, half its scaled width beyond the path.
        list.fringe(world, colors, true, area * m.determinant() > 0, feather * list.pixelSize(),
                    outlineWidth > 0 ? outlineWidth * scale * 0.5f : 0);
    }
}

Rect ShapeRenderer::worldBounds() const {
    Rect local;
    switch (shape) {
        case ShapeKind::Rectangle:
        case ShapeKind::Capsule:
            local = Rect::fromCenter(offset, size);
            break;
        case ShapeKind::Circle:
            local = Rect::fromCenter(offset, {2 * radius, 2 * radius});
            break;
        case ShapeKind::Polygon:
            local = Rect::none();
            for (auto p : points) local = local.including(p + offset);
            break;
    }
    // A polygon without points stays empty; the outline's margin is added only to real bounds.
    if (local.empty()) return local;
    // The outline is centred on the path, so half its width lies outside.
    return localBoundsToWorld(local.expanded(outlineWidth * 0.5f));
}

Vec2 SpriteRenderer::drawSize() const {
    // One non-zero side is enough for `size` to replace the sprite's own size, and then it is used
    // whole: a side left at 0 is not filled in from the sprite.
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite->size() : Vec2{};
}

void SpriteRenderer::draw(DrawList& list) {
    if (!sprite || !sprite->texture) return;
    Vec2 s = drawSize();
    // The pivot is a fraction of the size and lands on the object's origin: pivot (0.5, 0.5) at
    // 100 by 60 puts the lower left corner at (-50, -30).
    Vec2 lo = Vec2{-sprite->pivot.x * s.x, -sprite->pivot.y * s.y};
    Affine2 m = localToWorld();
    // Lower left, lower right, upper right, upper left.
    const Vec2 c[4] = {m.apply(lo), m.apply(lo + Vec2{s.x, 0}), m.apply(lo + s), m.apply(lo + Vec2{0, s.y})};
    list.quad(c, tint(), sprite->texture.get(), sprite->uvMin(), sprite->uvMax());
}

Rect SpriteRenderer::worldBounds() const {
    if (!sprite) return Rect::none();
    Vec2 s = drawSize();
    Vec2 lo = Vec2{-sprite->pivot.x * s.x, -sprite->pivot.y * s.y};
    return localBoundsToWorld(Rect(lo, lo + s));
}

// No cache needs clearing here: draw() and worldBounds() compare `points` with the copies they
// worked from, so writing to the field directly works as well.
void MeshRenderer::setPoints(std::vector<Vec2> p) {
    points = std::move(p);
}

// The mean colour of a texture's top row (the outer side of a band it tiles), with its coverage.
Color MeshRenderer::outerRowColor(const Texture& t) const {
    // Averaging a row reads every pixel of it, so the result is kept until another texture or a
    // new version of this one comes.
    if (rowOf_ == &t && rowVersion_ == t.version()) return rowColor_;
    float r = 0, g = 0, b = 0, a = 0;
    for (int x = 0; x < t.width(); ++x) {
        const Color c = t.image().pixel(x, 0);
        // Weighting by alpha keeps clear pixels from tinting the mean: one opaque red and one
        // clear pixel give red at alpha 0.5. A row with no coverage, or no pixels, gives clear
        // without dividing.
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
    }
    rowColor_ = a > 0 ? Color{r / a, g / a, b / a, a / static_cast<float>(t.width())} : Color::clear();
    rowOf_ = &t;
    rowVersion_ = t.version();
    return rowColor_;
}

void MeshRenderer::draw(DrawList& list) {
    if (points.size() < 3) return;
    // Triangles are indices, so they outlast any move of the object and are made again only when
    // the outline changes.
    if (triangulated_ != points) {
        triangles_.clear();
        DrawList::triangulate(points, triangles_);
        triangulated_ = points;
    }
    Affine2 m = localToWorld();
    Color base = tint();
    Color mat = material ? material->color : Color::white();
    Rect b = boundsOf(points);
    Vec2 s = b.size();
    const Texture* tex = materialTexture();
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = points[i];
        Color c = base;
        // A point's own colour replaces the renderer's colour but still takes the material's.
        // Points beyond the end of `colors` use the gradient if it is on, from `base` at the
        // bottom to topColor at the top, else `base`.
        if (i < colors.size())
            c = Color{colors[i].r * mat.r, colors[i].g * mat.g, colors[i].b * mat.b, colors[i].a * mat.a};
        else if (gradient && s.y > 0)
            c = Color::lerp(base, topColor, (p.y - b.min.y) / s.y);
        v.push_back(
            {m.apply(p), c, {s.x > 0 ? (p.x - b.min.x) / s.x : 0, s.y > 0 ? 1 - (p.y - b.min.y) / s.y : 0}});
    }
    list.triangles(v, triangles_, tex);

    const bool band = edgeWidth > 0, soft = feather > 0;
    if (!band && !soft) return;
    const size_t n = points.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i)
        area += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
    // Makes the normals below point outwards for either winding: the lower edge of a
    // counter-clockwise square runs along (1, 0) and gives (0, -1).
    const float wind = area >= 0 ? 1.0f : -1.0f;
    auto outward = [&](size_t i) {
        Vec2 d = (points[(i + 1) % n] - points[i]).normalized();
        return Vec2{d.y, -d.x} * wind;
    };
    std::vector<char> banded(n), softened(n);
    for (size_t i = 0; i < n; ++i) {
        // The normal has length 1, so 0.3 takes edges up to about 72 degrees from level. It is
        // judged in local space, so turning the object does not change which edges are chosen.
        const bool top = outward(i).y > 0.3f;
        banded[i] = band && (edgeAllAround || top);
        softened[i] = soft && (featherAllAround || top);
    }
    // Calls `emit(first, count, closed)` for each run of consecutive chosen edges.
    auto eachRun = [&](const std::vector<char>& chosen, auto&& emit) {
        // A full ring has no edge that follows an unchosen one, so the loop below would find no
        // start in it.
        if (std::all_of(chosen.begin(), chosen.end(), [](char c) { return c != 0; })) return emit(0, n, true);
        for (size_t start = 0; start < n; ++start) {
            // A run may wrap past the last point: of five edges with 4, 0 and 1 chosen, only 4
            // starts a run, three edges long.
            if (!chosen[start] || chosen[(start + n - 1) % n]) continue;  // runs begin after an unchosen edge
            size_t count = 0;
            while (count < n && chosen[(start + count) % n]) ++count;
            emit(start, count, false);
        }
    };
    // The band takes the material's colour but not the renderer's own.
    const Color ec =
        Color{edgeColor.r * mat.r, edgeColor.g * mat.g, edgeColor.b * mat.b, edgeColor.a * mat.a};
    const Texture* bandTexture =
        band && edgeTexture && edgeTexture->width() > 0 ? edgeTexture.get() : nullptr;
    Color bandOuter = ec;
    if (bandTexture) {
        // The soft strip carries no texture, so it uses the mean of the row it touches, tinted as
        // the band is.
        const Color row = outerRowColor(*bandTexture);
        bandOuter = {ec.r * row.r, ec.g * row.g, ec.b * row.b, ec.a * row.a};
    }

    // The soft edge first: a textured band then lies over its inner side.
    if (soft) {
        const bool outsideRight = wind * m.determinant() > 0;
        const float width = feather * list.pixelSize();
        std::vector<Vec2> wp;
        std::vector<Color> wc;
        eachRun(softened, [&](size_t first, size_t count, bool closed) {
            wp.clear();
            wc.clear();
            // An open run of `count` edges has one more point than edges; a closed one comes back
            // to its first point.
            for (size_t k = 0; k < (closed ? count : count + 1); ++k) {
                const size_t pi = (first + k) % n;
                wp.push_back(v[pi].position);
                // Point pi ends edge pi - 1 and starts edge pi; a band on either of them colours
                // it.
                const bool onBand = banded[pi] || banded[(pi + n - 1) % n];
                wc.push_back(onBand ? bandOuter : v[pi].color);
            }
            list.fringe(wp, wc, closed, outsideRight, width);
        });
    }
    if (!band) return;

    // The band runs inside the outline along the chosen edges, one run of consecutive edges at a time.
    // Where the band's inner side meets the outline's next edge at an open end of a run: `along` is
    // that edge's direction away from the end point, `normal` the end edge's outward normal. Ground
    // pieces end on upright sides, so their bands end upright and meet the next piece's band without
    // a notch; an edge nearly along the band falls back to a square end.
    auto openEnd = [&](Vec2 p, Vec2 along, Vec2 normal) {
        // With the normal (0, 1), a side leaning along (0.6, -0.8) has depth 0.8, so a band 8 wide
        // goes 10 along it to get 8 inwards.
        const float depth = -Vec2::dot(along, normal);  // inwards per unit along that edge
        return depth > 0.3f ? p + along * (edgeWidth / depth) : p - normal * edgeWidth;
    };
    const float worldScale = std::sqrt(std::abs(m.determinant()));
    float tile = edgeTextureLength;
    if (bandTexture && !(tile > 0))
        tile = edgeWidth * worldScale * static_cast<float>(bandTexture->width()) /
               static_cast<float>(std::max(bandTexture->height(), 1));
    // Keeps the divisions by `tile` below sound and limits how many quads a long edge is cut into.
    tile = std::max(tile, 1.0f);
    eachRun(banded, [&](size_t first, size_t count, bool closed) {
        // Points first .. first+count (edges first .. first+count-1), offset inwards by the mean normal.
        std::vector<Vec2> outer, inner;
        size_t pointsInRun = closed ? count : count + 1;
        for (size_t k = 0; k < pointsInRun; ++k) {
            size_t pi = (first + k) % n;
            // At an open run's first point the edge before is outside the run, and at its last
            // point the edge after is; openEnd() follows that neighbouring edge inwards.
            bool hasPrev = closed || k > 0, hasNext = closed || k < count;
            Vec2 p = points[pi], in;
            if (!hasPrev) {
                in = openEnd(p, (points[(pi + n - 1) % n] - p).normalized(), outward(pi));
            } else if (!hasNext) {
                in = openEnd(p, (points[(pi + 1) % n] - p).normalized(), outward((pi + n - 1) % n));
            } else {
                // Dividing by the cosine between the mean normal and an edge's normal keeps the
                // band's width on both edges: at a right angle, width 10 moves the point 14.1. The
                // floor of 0.3 stops sharp corners from reaching further than 3.3 widths.
                Vec2 np = outward((pi + n - 1) % n), nn = outward(pi);
                Vec2 dir = (np + nn).normalized();
                in = p - dir * (edgeWidth / std::max(0.3f, Vec2::dot(dir, nn)));
            }
            outer.push_back(m.apply(p));
            inner.push_back(m.apply(in));
        }
        if (bandTexture && wind * m.determinant() > 0) {
            // Along the outline with the outside on the left, so that a texture stands upright
            // along the top and runs left to right.
            std::reverse(outer.begin(), outer.end());
            // Both lists turn together, so that outer[k] and inner[k] remain a pair.
            std::reverse(inner.begin(), inner.end());
        }
        std::vector<Vertex> bv;
        std::vector<uint32_t> idx;
        auto quad = [&](Vec2 o0, Vec2 i0, Vec2 o1, Vec2 i1, float u0, float u1) {
            // Corners as DrawList::quad lays them.
            const uint32_t at = static_cast<uint32_t>(bv.size());
            bv.push_back({i0, ec, {u0, 1}});
            bv.push_back({i1, ec, {u1, 1}});
            bv.push_back({o1, ec, {u1, 0}});
            bv.push_back({o0, ec, {u0, 0}});
            const Vec2 corners[4] = {i0, i1, o1, o0};
            // The indices count from this quad's first corner, so they are moved on by the
            // vertices already there.
            for (uint32_t k : DrawList::quadIndices(corners)) idx.push_back(at + k);
        };
        if (!bandTexture) {
            for (size_t k = 0; k < count; ++k) {
                // Wraps to the first point for the last edge of a closed run; an open run never
                // gets that far.
                const size_t j = (k + 1) % pointsInRun;
                quad(outer[k], inner[k], outer[j], inner[j], 0, 0);
            }
            return list.triangles(bv, idx);
        }
        // u runs along the outline by world length, one repeat a tile, starting from the run's world
        // x so that level pieces laid end to end carry the pattern on; each quad stays inside one
        // repeat, as the renderer takes coordinates in 0..1 only.
        float along = outer[0].x / tile;
        // Keeps the place within one repeat, for negative x as well: -10 at tile 40 is -0.25 and
        // becomes 0.75.
        along -= std::floor(along);
        for (size_t k = 0; k < count; ++k) {
            const size_t j = (k + 1) % pointsInRun;
            const float length = (outer[j] - outer[k]).length() / tile;
            float done = 0;
            while (done < length) {
                // Cuts the edge where a repeat ends. Starting at 0.25 with a length of 1.5
                // repeats, it lays u 0.25 to 1, then 0 to 0.75.
                const float repeat = std::floor(along);
                const float step = std::min(length - done, repeat + 1 - along);
                const float t0 = length > 0 ? done / length : 0, t1 = length > 0 ? (done + step) / length : 1;
                // Outer and inner sides are cut at the same fractions, so neighbouring quads share
                // their corners.
                quad(math::lerp(outer[k], outer[j], t0), math::lerp(inner[k], inner[j], t0),
                     math::lerp(outer[k], outer[j], t1), math::lerp(inner[k], inner[j], t1), along - repeat,
                     along + step - repeat);
                done += step;
                along += step;
                // Rounding can leave `along` a hair below a whole number, where the steps become
                // too small to move it on; the jump keeps the loop from sticking there.
                if (step <= 1e-6f) along = repeat + 1;  // exactly at a repeat's end: start the next
            }
        }
        list.triangles(bv, idx, bandTexture);
    });
}

Rect MeshRenderer::worldBounds() const {
    if (points.size() < 3) return Rect::none();
    // Comparing the outline's bytes is much cheaper than taking its bounds again.
    if (boundedPoints_.size() != points.size() ||
        std::memcmp(boundedPoints_.data(), points.data(), points.size() * sizeof(Vec2)) != 0) {
        // Holds bounds in local space, so moving the object leaves them valid;
        // localBoundsToWorld() follows the pose.
        boundedPoints_ = points;
        pointBounds_ = boundsOf(points);
    }
    return localBoundsToWorld(pointBounds_);
}

// Lets the `shape` field be read by name. The specialization has to stand before the registration
// below, which is where it is first used.
template <>
struct FieldCodec<ShapeKind> {
    static detail::Setter<ShapeKind> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<ShapeKind>(j, ctx,
                                           {{"Rectangle", ShapeKind::Rectangle},
                                            {"Circle", ShapeKind::Circle},
                                            {"Polygon", ShapeKind::Polygon},
                                            {"Capsule", ShapeKind::Capsule}});
    }
};

SKY_COMPONENT(ShapeRenderer) {
    t.inherit<Renderer>()
        .field("shape", &ShapeRenderer::shape)
        .field("size", &ShapeRenderer::size)
        .field("radius", &ShapeRenderer::radius)
        .field("points", &ShapeRenderer::points)
        .field("offset", &ShapeRenderer::offset)
        .field("filled", &ShapeRenderer::filled)
        .field("outlineWidth", &ShapeRenderer::outlineWidth)
        .field("outlineColor", &ShapeRenderer::outlineColor)
        .field("segments", &ShapeRenderer::segments)
        .field("feather", &ShapeRenderer::feather);
}

SKY_COMPONENT(SpriteRenderer) {
    t.inherit<Renderer>().field("sprite", &SpriteRenderer::sprite).field("size", &SpriteRenderer::size);
}

// The cached triangles, bounds and row colour are left out, as they are rebuilt from these fields
// when needed.
SKY_COMPONENT(MeshRenderer) {
    t.inherit<Renderer>()
        .field("points", &MeshRenderer::points)
        .field("colors", &MeshRenderer::colors)
        .field("gradient", &MeshRenderer::gradient)
        .field("topColor", &MeshRenderer::topColor)
        .field("edgeWidth", &MeshRenderer::edgeWidth)
        .field("edgeColor", &MeshRenderer::edgeColor)
        .field("edgeAllAround", &MeshRenderer::edgeAllAround)
        .field("edgeTexture", &MeshRenderer::edgeTexture)
        .field("edgeTextureLength", &MeshRenderer::edgeTextureLength)
        .field("feather", &MeshRenderer::feather)
        .field("featherAllAround", &MeshRenderer::featherAllAround);
}

}  // namespace sky
