#include "tools/terrain/Art.h"

#include <algorithm>
#include <cmath>

#include "tools/terrain/Profile.h"

namespace terraingen {

namespace {

constexpr double kPropLine = 2.5;      // outline of small props
constexpr double kBuildingLine = 3.5;  // outline of buildings

struct Bounds {
    double left = 1e18, bottom = 1e18, right = -1e18, top = -1e18;
};

Bounds boundsOf(const Points& points) {
    Bounds b;
    for (auto& [x, y] : points) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.bottom = std::min(b.bottom, y), b.top = std::max(b.top, y);
    }
    return b;
}

// A drawing box around `points`, `pad` wider on every side, centred on the origin so that a centre
// pivot is the origin.
Svg centredBox(const Points& points, double pad) {
    const Bounds b = boundsOf(points);
    const double hx = std::max(std::abs(b.left), std::abs(b.right)) + pad;
    const double hy = std::max(std::abs(b.bottom), std::abs(b.top)) + pad;
    return Svg(-hx, -hy, hx, hy);
}

// The stones' outlines, centred near the origin: a pebble, a boulder, a slab and a chunk.
const Points& stoneCorners(int shape) {
    static const Points shapes[kStoneShapes] = {
        {{-16, -7}, {-8, -13}, {8, -14}, {17, -8}, {18, 3}, {10, 12}, {-6, 13}, {-15, 5}},
        {{-12, -15}, {6, -17}, {15, -8}, {13, 8}, {2, 15}, {-10, 10}, {-16, -4}},
        {{-22, -3}, {-14, -8}, {14, -7}, {22, -1}, {18, 6}, {-2, 8}, {-18, 5}},
        {{-15, -12}, {2, -15}, {12, -9}, {16, 5}, {4, 14}, {-9, 9}, {-17, -1}},
    };
    return shapes[std::clamp(shape, 0, kStoneShapes - 1)];
}

// The bones and shells in the ground, in the soil's palest tone.
Rgba boneOf(const Palette& c) {
    return mix(c.soil.light, hex(0xf2e8d0), 0.6);
}

}  // namespace

std::string artPath(int world, const std::string& name) {
    return "art/world/W" + std::to_string(world) + "/" + name;
}

bool hasRoots(int world) {
    return world == 0 || world == 1;
}

Svg stone(int world, int shape) {
    const Palette c = palette(world);
    const Points body = rounded(stoneCorners(shape), 4);
    const bool ember = world == 3;
    // An ember glows, so its box leaves room for the glow.
    Svg svg = centredBox(body, ember ? 9 : kPropLine);
    const Rgba base = c.stone;
    const Rgba ink = ember ? hex(0x3a1410) : inkOf(base);
    const Rgba light = ember ? hex(0xffc45a) : lightOf(base);
    if (ember) svg.glow(0, 0, svg.width() / 2, hex(0xff8a2a), 0.45);
    svg.polygon(body, fill(base));
    svg.polygon(shadeBand(body, 0.38), fill(shadeOf(base)));
    const Bounds b = boundsOf(body);
    const double w = b.right - b.left, h = b.top - b.bottom;
    svg.ellipse(b.left + w * 0.3, b.bottom + h * 0.7, w * 0.12, h * 0.09, fill(light));
    // A crack, on every other shape; on an ember it is a bright seam of fire.
    if (shape % 2 == 1)
        svg.polyline({{b.left + w * 0.55, b.top - h * 0.12},
                      {b.left + w * 0.5, b.bottom + h * 0.55},
                      {b.left + w * 0.62, b.bottom + h * 0.3}},
                     outline(ember ? light : ink, kPropLine / 2));
    svg.polygon(body, outline(ink, kPropLine));
    return svg;
}

Svg fossil(int world, int shape) {
    const Palette c = palette(world);
    const Rgba bone = boneOf(c), ink = inkOf(c.soil.base), shade = shadeOf(bone);
    if (shape == 0) {
        // A coiled shell: its whorls, a shade on the lower right, ribs across the outer whorl.
        Points rim;
        for (int i = 0; i < 24; ++i)
            rim.push_back({13 * std::cos(i * kPi / 12), 13 * std::sin(i * kPi / 12)});
        Svg svg = centredBox(rim, kPropLine);
        svg.polygon(rim, fill(bone));
        svg.polygon(shadeBand(rim, 0.35), fill(shade));
        Points spiral;
        for (double t = 0; t <= 3.2 * kPi; t += kPi / 10) {
            const double r = 12 * std::exp(-0.22 * t);
            spiral.push_back({r * std::cos(t), r * std::sin(t)});
        }
        svg.polyline(spiral, outline(ink, kPropLine / 2));
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            svg.polyline({{8.5 * std::cos(a), 8.5 * std::sin(a)}, {12.5 * std::cos(a), 12.5 * std::sin(a)}},
                         outline(ink, kPropLine / 2));
        }
        svg.polygon(rim, outline(ink, kPropLine));
        return svg;
    }
    // The bones of a fish: a spine, ribs, a head and a tail.
    Svg svg(-26, -12, 26, 12);
    const Paint boneLine = outline(bone, 3), inkLine = outline(ink, 3 + kPropLine);
    const Points spine = {{-16, 0}, {12, 0}};
    std::vector<Points> ribs;
    for (double x = -10; x <= 8; x += 4.5) {
        ribs.push_back({{x, 0}, {x - 3, 7}});
        ribs.push_back({{x, 0}, {x - 3, -7}});
    }
    const Points head = {{12, -6}, {23, 0}, {12, 6}};
    const Points tail = {{-16, 0}, {-23, 7}, {-21, 0}, {-23, -7}};
    for (const Points* p : {&spine}) svg.polyline(*p, inkLine);
    for (auto& r : ribs) svg.polyline(r, inkLine);
    svg.polygon(head, filled(bone, ink, kPropLine));
    svg.polygon(tail, filled(bone, ink, kPropLine));
    svg.polyline(spine, boneLine);
    for (auto& r : ribs) svg.polyline(r, boneLine);
    svg.polygon(cut(head, 0, -1, 1), fill(shade));
    svg.circle(17, 1.5, 1.6, fill(ink));
    return svg;
}

Svg root(int world, int shape) {
    const Palette c = palette(world);
    const Rgba wood = mix(c.soil.light, hex(0xe6cc9a), 0.45), ink = inkOf(c.soil.base);
    // Branches hanging from the top (y 0), the first the main one; each a line of points.
    static const std::vector<Points> shapes[kRootShapes] = {
        {{{0, 0}, {-1, -10}, {2, -20}, {0, -30}, {3, -38}},
         {{-1, -10}, {-7, -16}, {-9, -24}},
         {{2, -20}, {8, -25}, {9, -31}}},
        {{{0, 0}, {2, -8}, {-1, -17}, {1, -25}},
         {{2, -8}, {9, -12}, {13, -19}, {12, -25}},
         {{-1, -17}, {-6, -21}},
         {{1, 0}, {-6, -4}, {-11, -10}}},
    };
    const auto& branches = shapes[std::clamp(shape, 0, kRootShapes - 1)];
    Svg svg(-16, -42, 16, 0);
    // Each branch tapers: wider strokes near its start, thinner towards its tip.
    auto draw = [&](double extra, Rgba col) {
        for (size_t b = 0; b < branches.size(); ++b) {
            const auto& pts = branches[b];
            const double start = b == 0 ? 4.5 : 2.6;
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const double t = static_cast<double>(i) / static_cast<double>(pts.size() - 1);
                svg.polyline({pts[i], pts[i + 1]}, outline(col, start * (1 - 0.6 * t) + extra));
            }
        }
    };
    draw(kPropLine, ink);
    draw(0, wood);
    return svg;
}

Svg window(int world) {
    const Palette c = palette(world);
    // The opening: upright sides and a round arch, 70 wide and 96 high, centred.
    auto arch = [](double halfWidth, double bottom, double top) {
        Points p = {{halfWidth, bottom}};
        const double springs = top - halfWidth;
        for (int i = 0; i <= 12; ++i) {
            const double a = kPi * i / 12;
            p.push_back({halfWidth * std::cos(a), springs + halfWidth * std::sin(a)});
        }
        p.push_back({-halfWidth, bottom});
        return p;
    };
    const Points frame = arch(44, -56, 57), opening = arch(35, -48, 48);
    Svg svg = centredBox(frame, kBuildingLine);
    const Rgba stoneLight = lightOf(c.wall), ink = inkOf(c.wall);
    svg.polygon(frame, fill(stoneLight));
    svg.polygon(shadeBand(frame, 0.3), fill(c.wall));
    svg.polygon(frame, outline(ink, kBuildingLine));
    svg.polygon(opening, filled(c.dark, ink, kBuildingLine));
    // The inside: a little light on the sill, the arch's keystone over the top.
    svg.rect(-33, -46, 33, -40, fill(mix(c.dark, c.wall, 0.25)));
    svg.polygon({{-7, 47}, {7, 47}, {9, 59}, {-9, 59}}, filled(stoneLight, ink, kBuildingLine / 2));
    svg.rect(-47, -60, 47, -52, filled(c.wall, ink, kBuildingLine / 2), 2);
    return svg;
}

Svg breach(int world) {
    const Palette c = palette(world);
    const Points hole = {{-46, -52}, {-20, -60}, {8, -48}, {44, -58}, {52, -10},
                         {40, 40},   {52, 62},   {6, 50},  {-30, 64}, {-50, 20}};
    const Points rim = transformed(hole, 0, 0, 1.16, 0, 0);
    Svg svg = centredBox(rim, 14);
    const Rgba ink = inkOf(c.wall);
    // Broken stone round the hole, then the hole, then chips flying off it.
    svg.polygon(rim, filled(shadeOf(c.wall), ink, kBuildingLine));
    svg.polygon(hole, filled(c.dark, ink, kBuildingLine));
    svg.polygon(cut(hole, -std::sqrt(0.5), std::sqrt(0.5), 20), fill(mix(c.dark, c.wall, 0.2)));
    const Points chip = {{-5, -4}, {5, -3}, {4, 4}, {-4, 5}};
    const double chips[][3] = {{-62, 30, 1.0}, {60, -30, 0.8}, {58, 52, 0.7}, {-56, -58, 0.9}};
    for (auto& ch : chips)
        svg.polygon(transformed(chip, 0, 0, ch[2], ch[0], ch[1]), filled(c.wall, ink, kPropLine));
    return svg;
}

Svg sign(int world) {
    const Palette c = palette(world);
    Svg svg(-87, -34, 87, 34);
    const Rgba gold = hex(0xf9d648), goldInk = hex(0x6b4a0e), ink = inkOf(c.banner);
    // A cloth hung on a pole, with the dragon that rides the title in gold on it.
    svg.rect(-80, -28, 80, 26, filled(c.banner, ink, kBuildingLine), 6);
    svg.rect(-78, -26, 78, -8, fill(shadeOf(c.banner)), 5);
    svg.rect(-72, 14, -30, 20, fill(lightOf(c.banner)), 3);
    svg.rect(-85, 24, 85, 31, filled(c.wood, inkOf(c.wood), kPropLine), 3);
    // The emblem, in the drawing's own space: a curling body, a wing, the head with its horn.
    const std::string g = svgColor(gold), gi = svgColor(goldInk);
    const std::string body = "M36 46 C48 24 64 24 74 38 S98 52 112 34";
    svg.raw("<path d=\"" + body + "\" fill=\"none\" stroke=\"" + gi +
            "\" stroke-width=\"12\" stroke-linecap=\"round\"/>");
    svg.raw("<path d=\"M64 30 L74 9 L90 25 Z\" fill=\"" + g + "\" stroke=\"" + gi +
            "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>");
    svg.raw("<path d=\"" + body + "\" fill=\"none\" stroke=\"" + g +
            "\" stroke-width=\"8\" stroke-linecap=\"round\"/>");
    svg.raw("<path d=\"M115 24 L110 11 L122 21 Z\" fill=\"" + g + "\" stroke=\"" + gi +
            "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>");
    svg.raw(
        "<path d=\"M108 30 C108 20 124 18 128 24 L138 28 C140 34 132 37 126 36 C118 40 108 38 108 30 Z\" "
        "fill=\"" +
        g + "\" stroke=\"" + gi + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>");
    svg.raw("<circle cx=\"121\" cy=\"27\" r=\"2.2\" fill=\"" + gi + "\"/>");
    return svg;
}

Svg stakes(int world, int shape) {
    const Palette c = palette(world);
    const Rgba wood = c.wood, ink = inkOf(wood);
    static const double heights[kStakeShapes][4] = {{78, 70, 84, 74}, {72, 82, 76, 68}};
    const double* h = heights[std::clamp(shape, 0, kStakeShapes - 1)];
    Svg svg(0, -kStakeSink, 62, 92);
    for (int i = 0; i < 4; ++i) {
        const double x0 = 2 + i * 14.5, x1 = x0 + 14;
        const Points post = {{x0, -kStakeSink + 2},
                             {x1, -kStakeSink + 2},
                             {x1, h[i] - 10},
                             {(x0 + x1) / 2, h[i]},
                             {x0, h[i] - 10}};
        svg.polygon(post, fill(wood));
        svg.polygon(
            {{x1 - 4.5, -kStakeSink + 2}, {x1, -kStakeSink + 2}, {x1, h[i] - 10}, {x1 - 2.5, h[i] - 5}},
            fill(shadeOf(wood)));
        svg.polygon({{x0 + 2, 6}, {x0 + 4.5, 6}, {x0 + 4.5, h[i] - 14}, {x0 + 2, h[i] - 12}},
                    fill(lightOf(wood)));
        svg.polygon(post, outline(ink, kPropLine));
    }
    // Two bands of rope tie the stakes together.
    for (double y : {16.0, 50.0}) {
        svg.rect(1, y - 3, 61, y + 3, filled(mix(wood, hex(0xe6cc9a), 0.4), ink, kPropLine / 2), 2);
    }
    return svg;
}

namespace {

// A fixed sequence for the drawings' own scatter (blades, lumps), the same in every build.
contenttool::Random scatter(int world, const char* what) {
    return contenttool::Random(
        contenttool::hashName(what, contenttool::kHashBasis + static_cast<uint64_t>(world)));
}

// The ragged lower edge of the band: scallops hanging from `y` by up to `depth`, periodic over the
// tile so that it meets itself.
Points raggedBottom(double top, double y, double depth, int scallops) {
    Points p = {{0, top}, {kGrassTile, top}};
    const int samples = scallops * 6;
    for (int i = samples; i >= 0; --i) {
        const double x = kGrassTile * i / samples;
        const double t = std::fmod(static_cast<double>(i) / 6, 1.0);
        const double s = std::sin(kPi * t);
        p.push_back({x, y - depth * s * (0.6 + 0.4 * std::cos(2 * kPi * i / samples * 3))});
    }
    return p;
}

}  // namespace

Svg grassBand(int world) {
    const Palette c = palette(world);
    const Tones& g = c.grass;
    // World space of the tile: the surface at y 0, the band going down to -kGrassWidth.
    Svg svg(0, -kGrassWidth, kGrassTile, 0);
    auto random = scatter(world, "grass band");
    svg.rect(0, -8, kGrassTile, 0, fill(g.base));
    svg.polygon(raggedBottom(-6.5, -11, 4.5, 5), fill(g.shade));
    if (world == 3) {
        // Cracks in the crust glowing from underneath.
        for (int i = 0; i < 3; ++i) {
            const double x = 9 + i * 21 + random.uniform(-3, 3);
            Points crack = {{x, -1.5}};
            for (int k = 1; k <= 3; ++k)
                crack.push_back({x + random.uniform(-3.5, 3.5), -1.5 - k * random.uniform(1.8, 2.6)});
            svg.polyline(crack, outline(g.light, 1.1));
            const auto& fork = crack[1];
            svg.polyline(
                {fork,
                 {fork.first + random.uniform(2.5, 5) * (random.chance(0.5) ? 1 : -1), fork.second - 1.5}},
                outline(g.light, 0.8));
        }
    } else if (world == 2) {
        // Glints on the snow.
        for (int i = 0; i < 5; ++i)
            svg.circle(6 + i * 12.5 + random.uniform(-2, 2), -2.5 - random.uniform(0, 2), 0.8, fill(g.light));
    } else {
        // Short strokes of light grass under the top.
        for (int i = 0; i < 8; ++i) {
            const double x = 4 + i * 7.7 + random.uniform(-1.5, 1.5);
            svg.polyline({{x, -1.2}, {x + 0.8, -4.5}}, outline(g.light, 1.1));
        }
    }
    return svg;
}

Svg grassTufts(int world) {
    const Palette c = palette(world);
    const Tones& g = c.grass;
    Svg svg(0, -kTuftFoot, kGrassTile, kTuftHeight);
    auto random = scatter(world, "grass tufts");
    svg.rect(0, -kTuftFoot, kGrassTile, 0.2, fill(g.base));
    if (world == 2) {
        // Soft lumps of snow.
        for (int i = 0; i < 5; ++i) {
            const double x = 7 + i * 12.5 + random.uniform(-2, 2), r = random.uniform(2.5, 4.5);
            svg.ellipse(x, 0, r * 1.6, r, fill(g.base));
            svg.ellipse(x - r * 0.5, r * 0.35, r * 0.5, r * 0.3, fill(g.light));
        }
        return svg;
    }
    if (world == 3) {
        // Shards of crust, lit on their left edge.
        for (int i = 0; i < 6; ++i) {
            const double x = 5 + i * 10.5 + random.uniform(-2, 2), h = random.uniform(2.5, 6),
                         w = random.uniform(2, 3.5);
            svg.polygon({{x - w, 0}, {x + w, 0}, {x + 0.5, h}}, fill(g.shade));
            svg.polyline({{x - w + 0.6, 0.3}, {x + 0.3, h - 0.6}}, outline(g.light, 0.9));
        }
        return svg;
    }
    // Tufts of blades in two tones, the light ones in front; dry stalks on the steppe stand taller.
    const bool dry = world == 1;
    for (int tuft = 0; tuft < 5; ++tuft) {
        const double cx = 6 + tuft * 12.8 + random.uniform(-2, 2);
        for (int layer = 0; layer < 2; ++layer) {
            const Rgba col = layer == 0 ? g.shade : g.base;
            const int blades = dry ? 3 : 4;
            for (int b = 0; b < blades; ++b) {
                const double x =
                    cx + (b - (blades - 1) / 2.0) * (dry ? 2.2 : 1.8) + random.uniform(-0.5, 0.5);
                const double h = random.uniform(dry ? 4.5 : 3.5, kTuftHeight - (layer == 0 ? 0.5 : 1.5));
                const double lean = (b - (blades - 1) / 2.0) * 0.9 + random.uniform(-0.6, 0.6);
                const double w = dry ? 0.8 : 1.2;
                svg.polygon({{x - w, 0}, {x + w, 0}, {x + lean, h}}, fill(col));
            }
        }
        svg.polyline({{cx - 0.6, 0.5}, {cx - 0.9, 3.5}}, outline(g.light, 0.8));
    }
    return svg;
}

std::vector<contenttool::GeneratedFile> worldArt() {
    std::vector<contenttool::GeneratedFile> out;
    auto add = [&](int w, const std::string& name, const Svg& svg) {
        out.push_back({artPath(w, name) + ".svg", svg.text()});
    };
    for (int w = 0; w < 4; ++w) {
        for (int s = 0; s < kStoneShapes; ++s) add(w, "Stone" + std::to_string(s), stone(w, s));
        for (int s = 0; s < kFossilShapes; ++s) add(w, "Fossil" + std::to_string(s), fossil(w, s));
        if (hasRoots(w))
            for (int s = 0; s < kRootShapes; ++s) add(w, "Root" + std::to_string(s), root(w, s));
        for (int s = 0; s < kStakeShapes; ++s) add(w, "Stakes" + std::to_string(s), stakes(w, s));
        add(w, "Window", window(w));
        add(w, "Breach", breach(w));
        add(w, "Sign", sign(w));
        add(w, "GrassBand", grassBand(w));
        add(w, "GrassTufts", grassTufts(w));
    }
    return out;
}

}  // namespace terraingen
