#include <algorithm>
#include <cmath>

#include "tools/terrain/Art.h"
#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {

// The dragon dives with the finger held on a layer that passes through the ground's layer, and at
// full speed it sinks some 600 units a second: a held finger would take it out through the bottom
// of any depth. So the ground is closed below by bedrock on a layer of its own that the dragon's
// layers collide with and nothing else uses. It lies inside the ground body, so a dragon pressed
// against it is still underground and runs out of oxygen there; the body and its mesh go on below
// it far enough that the camera, zoomed out at speed, never shows the sky under the ground.
constexpr double kBedrock = -3000;  // top of the bedrock: about where a full dive runs out of oxygen
constexpr double kBottom = -3600;   // bottom of the ground body and of the bedrock
constexpr int kBedrockLayer = 9;

// Each band of soil reaches this far under the one below it, which draws over it.
constexpr double kBandOverlap = 8;
// The bands of soil under the surface: the depth of each one's top and whether a line marks it (the
// first is under the grass). The deepest goes down to the bottom.
struct Stratum {
    double depth;
    bool lined;
};
constexpr Stratum kStrata[] = {{0, false},   {70, false}, {150, true},   {280, false}, {420, true},
                               {650, false}, {950, true}, {1350, false}, {1800, true}};
constexpr int kBands = static_cast<int>(std::size(kStrata));
// Drawing order on the ground's sorting layer: the bands, the bedrock, then what lies in the soil.
constexpr int kBedrockOrder = kBands + 1;
constexpr int kBuriedOrder = kBands + 2;

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The soil's colour at a depth: the near colour under the grass, the shade a few hundred units down,
// the deep colour below.
Rgba soilAt(const Palette& c, double depth) {
    struct Knot {
        double depth;
        Rgba color;
    };
    const Knot knots[] = {{0, c.soil.base},    {150, mix(c.soil.base, c.soil.shade, 0.55)},
                          {420, c.soil.shade}, {950, mix(c.soil.shade, c.deepSoil, 0.6)},
                          {1800, c.deepSoil},  {-kBottom, mix(c.deepSoil, {0, 0, 0}, 0.15)}};
    for (size_t i = 1; i < std::size(knots); ++i)
        if (depth <= knots[i].depth)
            return mix(knots[i - 1].color, knots[i].color,
                       (depth - knots[i - 1].depth) / (knots[i].depth - knots[i - 1].depth));
    return knots[std::size(knots) - 1].color;
}

// A gentle wave along a boundary between bands, still at the piece's ends so that neighbours meet.
struct Ripple {
    double amplitude = 0, length = 1, phase = 0;
    double at(double x, double pieceLength) const {
        const double ends = smooth(x / 300) * smooth((pieceLength - x) / 300);
        return amplitude * ends * std::sin(2 * kPi * x / length + phase);
    }
};

// The x of every drawn point along the surface: the surface points, and one past each end.
std::vector<double> drawnXs(const Profile& p) {
    std::vector<double> xs = {-kJoinOverlap};
    for (auto& pt : p.points()) xs.push_back(pt.first);
    xs.push_back(round1(p.length + kJoinOverlap));
    return xs;
}

double heightAt(const Profile& p, double x) {
    return x <= 0 || x >= p.length ? 0 : p.height(x);
}

// The lowest ground over [x0, x1] as it is drawn and collides: the surface points joined by lines.
double lowestGround(const Profile& p, double x0, double x1) {
    const auto surface = p.points();
    auto at = [&](double x) {
        const double step = surface[1].first - surface[0].first;
        const size_t i =
            static_cast<size_t>(std::clamp(x / step, 0.0, static_cast<double>(surface.size() - 2)));
        const auto& [xa, ya] = surface[i];
        const auto& [xb, yb] = surface[i + 1];
        return ya + (yb - ya) * std::clamp((x - xa) / (xb - xa), 0.0, 1.0);
    };
    double lo = std::min(at(x0), at(x1));
    for (auto& [x, y] : surface)
        if (x > x0 && x < x1) lo = std::min(lo, y);
    return lo;
}

// A mesh coloured by point; the points past the colours listed take the renderer's colour `rest`.
json mesh(const Points& outline, const std::vector<Rgba>& colors, Rgba rest, int order) {
    // Written as "#rrggbb", the short form, since a mesh has hundreds of them.
    json c = json::array();
    for (const Rgba& col : colors) c.push_back(svgColor(col));
    return {{"type", "MeshRenderer"}, {"color", colorJson(rest)},      {"sortingLayer", kGroundSortingLayer},
            {"sortingOrder", order},  {"points", pointsJson(outline)}, {"colors", c}};
}

// The bedrock along the whole piece, so that neighbouring pieces' bedrock joins without a gap; it is
// frictionless, so a dragon held against it runs on as it would through the ground.
json bedrock(const Profile& p, const Palette& colors) {
    const Rgba rock = mix(colors.deepSoil, {0, 0, 0}, 0.45);
    const double height = kBedrock - kBottom;
    json o = object("Bedrock", p.length / 2, kBottom + height / 2);
    o["layer"] = kBedrockLayer;
    // Wound as the ground's outline, so that the band runs along the top.
    const double w = round1(p.length / 2), h = round1(height / 2), drawnW = round1(w + kJoinOverlap);
    const Points outline = {{-drawnW, h}, {drawnW, h}, {drawnW, -h}, {-drawnW, -h}};
    o["components"] = json::array({{{"type", "BoxCollider"},
                                    {"size", json::array({round1(p.length), round1(height)})},
                                    {"friction", 0}},
                                   {{"type", "MeshRenderer"},
                                    {"color", colorJson(rock)},
                                    {"sortingLayer", kGroundSortingLayer},
                                    {"sortingOrder", kBedrockOrder},
                                    {"points", pointsJson(outline)},
                                    {"edgeWidth", 10},
                                    {"edgeColor", colorJson(mix(colors.stone, rock, 0.4))}}});
    return o;
}

// What lies in the soil: stones of a few shapes, a fossil now and then, and in the grassy worlds
// roots hanging from the turf. Kept clear of the piece's ends, so nothing is cut at a joint.
json buried(const Profile& p, int world, contenttool::Random& look) {
    json stones = object("Kamienie", 0, 0);
    stones["children"] = json::array();
    const int count = static_cast<int>(p.length / 260);
    for (int i = 0; i < count; ++i) {
        const int shape = look.range(0, kStoneShapes);
        const Svg art = stone(world, shape);
        const double s = look.uniform(0.6, 1.5);
        const double x = look.uniform(80, p.length - 80);
        const double y = p.height(x) - look.uniform(60, 460);
        stones["children"].push_back(sprite("Kamien", x, y, artPath(world, "Stone" + std::to_string(shape)),
                                            art.width() * s, art.height() * s, kBuriedOrder));
    }
    // Fewer and larger stones far down, where the dragon dives deepest.
    const int deep = static_cast<int>(p.length / 700);
    for (int i = 0; i < deep; ++i) {
        const int shape = look.range(0, kStoneShapes);
        const Svg art = stone(world, shape);
        const double s = look.uniform(1.2, 2.2);
        const double x = look.uniform(80, p.length - 80);
        stones["children"].push_back(sprite("Kamien", x, p.height(x) - look.uniform(520, 2800),
                                            artPath(world, "Stone" + std::to_string(shape)), art.width() * s,
                                            art.height() * s, kBuriedOrder));
    }
    for (const double depth : {240.0, 1100.0}) {
        if (!look.chance(0.55)) continue;
        const int shape = look.range(0, kFossilShapes);
        const Svg art = fossil(world, shape);
        const double s = depth > 500 ? 1.6 : 1.0;
        const double x = look.uniform(300, p.length - 300);
        stones["children"].push_back(sprite("Skamielina", x, p.height(x) - depth - look.uniform(0, 400),
                                            artPath(world, "Fossil" + std::to_string(shape)), art.width() * s,
                                            art.height() * s, kBuriedOrder));
    }
    if (hasRoots(world)) {
        const int roots = look.range(2, 5);
        for (int i = 0; i < roots; ++i) {
            const int shape = look.range(0, kRootShapes);
            const Svg art = root(world, shape);
            const double s = look.uniform(1.1, 1.7);
            const double x = look.uniform(120, p.length - 120);
            // Hung from just under the turf at its lowest over the root's width.
            const double top = lowestGround(p, x - art.width() * s / 2, x + art.width() * s / 2) - 9;
            stones["children"].push_back(sprite("Korzen", x, top - art.height() * s / 2,
                                                artPath(world, "Root" + std::to_string(shape)),
                                                art.width() * s, art.height() * s, kBuriedOrder));
        }
    }
    return stones;
}

// What stands up from the surface: a strip over it, clear but for the tufts drawn along its top.
// Its ends are the piece's own, since nothing solid in it could show a seam.
json tufts(const Profile& p, int world) {
    const auto surface = p.points();
    Points pts;
    for (auto& [x, y] : surface) pts.push_back({x, round1(y + kTuftHeight)});
    for (auto s = surface.rbegin(); s != surface.rend(); ++s)
        pts.push_back({s->first, round1(s->second - kTuftFoot)});
    json o = object("Trawa", 0, 0);
    o["components"] = json::array({{{"type", "MeshRenderer"},
                                    {"color", colorJson({1, 1, 1, 0})},
                                    {"sortingLayer", kGroundSortingLayer},
                                    {"sortingOrder", kBands},
                                    {"points", pointsJson(pts)},
                                    {"edgeWidth", kTuftHeight + kTuftFoot},
                                    {"edgeColor", colorJson({1, 1, 1})},
                                    {"edgeTexture", artPath(world, "GrassTufts")}}});
    return o;
}

}  // namespace

json ground(const Profile& p, int world, contenttool::Random& look) {
    const Palette colors = palette(world);
    auto surface = p.points();
    auto outline = surface;
    outline.push_back({round1(p.length), kBottom});
    outline.push_back({0, kBottom});

    json g = object("Ziemia", 0, 0);
    g["layer"] = kGroundLayer;
    json edge = {{"type", "EdgeCollider"}, {"points", pointsJson(surface)}, {"oneSided", true}};
    json body = {{"type", "PolygonCollider"}, {"points", pointsJson(outline)}, {"isTrigger", true}};

    // The soil is drawn as bands under the surface, each darker than the one above, some over a faint
    // line where they meet. Inside a band the colour darkens with height alone, the same way in every
    // piece, so that neighbouring pieces meet in the same colours and the triangles a mesh is cut into
    // never show: a colour that follows height in a straight line is the same however it is cut.
    std::vector<Ripple> ripples(kBands);
    for (int i = 1; i < kBands; ++i)
        ripples[static_cast<size_t>(i)] = {look.uniform(10, 24) * (1 + 0.3 * (i - 1)),
                                           look.uniform(600, 1400), look.uniform(0, 2 * kPi)};
    const std::vector<double> xs = drawnXs(p);
    auto boundary = [&](int i, double x) {
        return heightAt(p, x) - kStrata[i].depth - ripples[static_cast<size_t>(i)].at(x, p.length);
    };
    // The band tops under the surface need not follow every surface point: the deeper, the fewer.
    auto sampled = [&](int i) {
        const size_t every = i == 0 ? 1 : kStrata[i].depth < 600 ? 2 : 4;
        std::vector<double> along;
        for (size_t k = 0; k < xs.size(); ++k)
            if (k % every == 0 || k + 1 == xs.size()) along.push_back(xs[k]);
        return along;
    };
    auto band = [&](int i) {
        const bool last = i + 1 == kBands;
        const double top = kStrata[i].depth;
        // Darkening per unit down: over the depth the dragon dives, from the soil to the deep soil.
        const double perUnit = last ? 0.15 / -kBottom : 1.0 / 2400;
        auto colorAt = [&](double y) {
            return mix(soilAt(colors, top), colors.deepSoil, std::clamp(-(y + top) * perUnit, -0.2, 1.0));
        };
        Points pts;
        for (double x : sampled(i)) pts.push_back({x, round1(boundary(i, x))});
        if (last) {
            pts.push_back({xs.back(), kBottom});
            pts.push_back({xs.front(), kBottom});
        } else {
            // Along the next band's top, which covers it.
            const std::vector<double> below = sampled(i + 1);
            for (auto x = below.rbegin(); x != below.rend(); ++x)
                pts.push_back({*x, round1(boundary(i + 1, *x) - kBandOverlap)});
        }
        std::vector<Rgba> cols;
        for (auto& [x, y] : pts) cols.push_back(colorAt(y));
        json m = mesh(pts, cols, colorAt(kBottom), i);
        if (i == 0) {
            m["edgeWidth"] = kGrassWidth;
            m["edgeColor"] = colorJson({1, 1, 1});
            m["edgeTexture"] = artPath(world, "GrassBand");
        } else if (kStrata[i].lined) {
            m["edgeWidth"] = 3;
            m["edgeColor"] = colorJson(shadeOf(soilAt(colors, top)));
        }
        // A soft top edge against the sky, or against the band above.
        m["feather"] = 1;
        return m;
    };
    g["components"] = json::array({edge, body, band(0)});

    json bands = object("Warstwy", 0, 0);
    bands["children"] = json::array();
    for (int i = 1; i < kBands; ++i) {
        json b = object("Warstwa" + std::to_string(i), 0, 0);
        b["components"] = json::array({band(i)});
        bands["children"].push_back(b);
    }
    g["children"] = json::array({tufts(p, world), bands, buried(p, world, look), bedrock(p, colors)});
    return g;
}

json farPlane(double length, int world, contenttool::Random& look, double lead) {
    const Palette colors = palette(world);
    // Hills built from waves that fit the strip a whole number of times, so each layer meets its
    // neighbours at the same height: the near hills in a valley, the far ones on a crest.
    struct Fold {
        double amplitude;  // negative: the fold sinks from the crest
        int count;         // whole waves along the strip
        bool crest;        // highest at the ends rather than lowest
    };
    auto fold = [&](double a0, double a1, double wave0, double wave1) {
        const double a = look.uniform(a0, a1);
        return Fold{a, std::max(1, static_cast<int>(std::lround(length / look.uniform(wave0, wave1)))),
                    false};
    };
    const std::vector<Fold> near = {fold(40, 75, 900, 1500), fold(10, 25, 350, 600)};
    std::vector<Fold> far = {{60, 1, true}, fold(25, 50, 700, 1100), fold(8, 18, 300, 450)};
    if (look.chance(0.5)) far[1].amplitude = -far[1].amplitude;
    // The strip's points in its own space (it hangs 40 above the piece): the outline's top every
    // other surface step and one past each end, then along the bottom, well under every valley.
    constexpr double kStripBottom = -320;
    std::vector<double> xs = {-lead, 0};
    for (double x = 2 * kStep; x < length; x += 2 * kStep) xs.push_back(x);
    xs.push_back(length);
    xs.push_back(length + kJoinOverlap);
    // Colour follows height in a straight line, so that it is the same in every piece however the
    // mesh is cut: the foot colour low down, the top colour at `topHeight`.
    auto layer = [&](const std::vector<Fold>& folds, double base, Rgba foot, Rgba top, double footHeight,
                     double topHeight, int order) {
        auto heightAt = [&](double x) {
            const double cx = std::clamp(x, 0.0, length);
            double h = base;
            for (const Fold& f : folds) {
                const double c = std::cos(2 * kPi * f.count * cx / length);
                h += f.amplitude * (f.crest ? (1 + c) / 2 : (1 - c) / 2);
            }
            return h;
        };
        auto colorAt = [&](double y) { return mix(foot, top, (y - footHeight) / (topHeight - footHeight)); };
        Points pts;
        for (double x : xs) pts.push_back({round1(x), round1(heightAt(x))});
        for (auto x = xs.rbegin(); x != xs.rend(); ++x) pts.push_back({round1(*x), kStripBottom});
        std::vector<Rgba> cols;
        for (auto& [x, y] : pts) {
            Rgba c = colorAt(y);
            c.r = std::clamp(c.r, 0.0, 1.0), c.g = std::clamp(c.g, 0.0, 1.0), c.b = std::clamp(c.b, 0.0, 1.0);
            cols.push_back(c);
        }
        json m = mesh(pts, cols, colorAt(kStripBottom), order);
        m["sortingLayer"] = kFarSortingLayer;
        m["feather"] = 1;
        return m;
    };
    json plan = object("Plan0", 0, 40, 50);
    plan["components"] = json::array({layer(near, -40, colors.farHills, colors.farHillTops, -60, 70, 0)});
    // The farther hills, paler with the air between, rise behind the near ones.
    json back = object("Dal", 0, 0, 10);
    back["components"] = json::array({layer(far, 20, mix(colors.farHills, colors.skyHorizon, 0.4),
                                            mix(colors.farHillTops, colors.skyHorizon, 0.4), -20, 150, -1)});
    plan["children"] = json::array({back, object("KoniecPlanu0", length, 0)});
    return plan;
}

json palisade(const Profile& p, int world, contenttool::Random& look) {
    json o = object("Palisada", 0, 0);
    o["children"] = json::array();
    // Sections of stakes along the ground, each sunk to the lowest ground under it so that none
    // shows its foot over a dip; they stand behind the ground.
    for (double x = 0; x + 62 <= p.length + 1e-9; x += 58) {
        const int shape = look.range(0, kStakeShapes);
        const Svg art = stakes(world, shape);
        const double ground = lowestGround(p, x, x + art.width());
        o["children"].push_back(sprite("Pale", x + art.width() / 2, ground + art.centerY(),
                                       artPath(world, "Stakes" + std::to_string(shape)), art.width(),
                                       art.height(), -2));
    }
    return o;
}

}  // namespace terraingen
