#include <algorithm>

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

// The bedrock along the whole piece, so that neighbouring pieces' bedrock joins without a gap; it is
// frictionless, so a dragon held against it runs on as it would through the ground.
json bedrock(const Profile& p, const Palette& colors) {
    const Rgba& deep = colors.deepSoil;
    const Rgba rock = {deep.r * 0.55, deep.g * 0.55, deep.b * 0.55};
    const double height = kBedrock - kBottom;
    json o = object("Bedrock", p.length / 2, kBottom + height / 2);
    o["layer"] = kBedrockLayer;
    // Wound as the ground's outline, so that the band runs along the top.
    const double w = round1(p.length / 2), h = round1(height / 2);
    const Points outline = {{-w, h}, {w, h}, {w, -h}, {-w, -h}};
    o["components"] = json::array({{{"type", "BoxCollider"},
                                    {"size", json::array({round1(p.length), round1(height)})},
                                    {"friction", 0}},
                                   {{"type", "MeshRenderer"},
                                    {"color", colorJson(rock)},
                                    {"sortingLayer", kGroundSortingLayer},
                                    {"sortingOrder", 1},
                                    {"points", pointsJson(outline)},
                                    {"edgeWidth", 10},
                                    {"edgeColor", colorJson(colors.stone)}}});
    return o;
}

}  // namespace

json ground(const Profile& p, const Palette& colors, contenttool::Random& random) {
    auto surface = p.points();
    auto outline = surface;
    outline.push_back({round1(p.length), kBottom});
    outline.push_back({0, kBottom});

    json g = object("Ziemia", 0, 0);
    g["layer"] = kGroundLayer;
    json edge = {{"type", "EdgeCollider"}, {"points", pointsJson(surface)}, {"oneSided", true}};
    json body = {{"type", "PolygonCollider"}, {"points", pointsJson(outline)}, {"isTrigger", true}};
    // Colours by point rather than a gradient over the mesh's bounds, so that neighbouring pieces
    // shade the same at the joint: the surface in the near colour, the bottom in the deep one.
    json pointColors = json::array();
    for (size_t i = 0; i < surface.size(); ++i) pointColors.push_back(colorJson(colors.soil));
    pointColors.push_back(colorJson(colors.deepSoil));
    pointColors.push_back(colorJson(colors.deepSoil));
    json mesh = {{"type", "MeshRenderer"},
                 {"color", colorJson(colors.deepSoil)},
                 {"sortingLayer", kGroundSortingLayer},
                 {"sortingOrder", 0},
                 {"points", pointsJson(outline)},
                 {"colors", pointColors},
                 {"edgeWidth", 16},
                 {"edgeColor", colorJson(colors.grass)}};
    g["components"] = json::array({edge, body, mesh});

    // Stones in the ground, for the look of the burrow.
    json stones = object("Kamienie", 0, 0);
    stones["children"] = json::array();
    const int count = static_cast<int>(p.length / 300);
    for (int i = 0; i < count; ++i) {
        const double x = random.uniform(60, p.length - 60);
        const double y = p.height(x) - random.uniform(50, 420);
        json stone = object("Kamien", x, y);
        stone["components"] = json::array({{{"type", "ShapeRenderer"},
                                            {"shape", "Circle"},
                                            {"radius", round1(random.uniform(7, 22))},
                                            {"color", colorJson(colors.stone)},
                                            {"sortingLayer", kGroundSortingLayer},
                                            {"sortingOrder", 1}}});
        stones["children"].push_back(stone);
    }
    g["children"] = json::array({stones, bedrock(p, colors)});
    return g;
}

json farPlane(double length, const Palette& colors, contenttool::Random& random) {
    Profile far;
    far.length = length;
    far.waves = {{random.uniform(40, 70), random.uniform(900, 1500), random.uniform(0, 2 * kPi)},
                 {random.uniform(15, 30), random.uniform(350, 600), random.uniform(0, 2 * kPi)}};
    // Level at both ends, so that the strips of neighbouring pieces join.
    far.fadeLength = 300;
    Points outline;
    for (double x = 0;; x = std::min(x + 2 * kStep, length)) {
        outline.push_back({round1(x), round1(90 + far.height(x))});
        if (x >= length) break;
    }
    outline.push_back({round1(length), -320});
    outline.push_back({0, -320});
    json plan = object("Plan0", 0, 40, 50);
    plan["components"] = json::array({{{"type", "MeshRenderer"},
                                       {"color", colorJson(colors.farHills)},
                                       {"sortingLayer", kFarSortingLayer},
                                       {"points", pointsJson(outline)},
                                       {"gradient", true},
                                       {"topColor", colorJson(colors.farHillTops)}}});
    plan["children"] = json::array({object("KoniecPlanu0", length, 0)});
    return plan;
}

json palisade(const Profile& p, const Palette& colors) {
    Points outline;
    for (double x = 0; x <= p.length + 1e-9; x += 30) {
        const double h = p.height(x);
        outline.push_back({round1(x), round1(h + 62)});
        outline.push_back({round1(x + 15), round1(h + 78)});
    }
    outline.pop_back();
    // The foot follows the ground, so that no part of it shows over a dip.
    for (double x = p.length;; x = std::max(x - 4 * kStep, 0.0)) {
        outline.push_back({round1(x), round1(p.height(x) - 40)});
        if (x <= 0) break;
    }
    const Rgba& wall = colors.wall;
    json o = object("Palisada", 0, 0);
    o["components"] = json::array({{{"type", "MeshRenderer"},
                                    {"color", colorJson({wall.r * 0.6, wall.g * 0.5, wall.b * 0.4})},
                                    {"sortingLayer", kGroundSortingLayer},
                                    {"sortingOrder", -2},
                                    {"points", pointsJson(outline)},
                                    {"edgeWidth", 5},
                                    {"edgeColor", colorJson(colors.dark)}}});
    return o;
}

}  // namespace terraingen
