#include <cmath>

#include "tools/terrain/Art.h"
#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {
constexpr double kWindowX = 819;  // the menu puts the castle at x -819, so the window sits at x 0
constexpr double kWindowY = 260;
constexpr double kLine = 3.5;            // a building's outline
constexpr double kFoot = -20;            // walls go this far into the ground
constexpr double kCastleFarLead = 3000;  // the far hills reach this far back before a castle
// The bosses of a boss-zone castle are spawned up to 90 either side of their marker at the marker's
// own height, and the widest (a boss wagon) reaches 110 beyond its middle: the ground stays level
// that far, or one spawned over rising ground starts with its middle under the one-sided surface
// and falls through it.
constexpr double kBossX = 1750;
constexpr double kBossReach = 90 + 110 + 20;

// The measures of one castle, a little different in each castle of a world.
struct Shape {
    double leftTowerX, wallHeight, towerHeight;
};

// A tower's body: upright, a little narrower at the top.
Points towerBody(double x, double halfBottom, double halfTop, double top) {
    return {{x - halfBottom, kFoot}, {x + halfBottom, kFoot}, {x + halfTop, top}, {x - halfTop, top}};
}

// An outline with merlons along its top from x0 to x1: `count` of them, `width` wide, `height` high.
Points crenellated(double x0, double x1, double bottom, double top, double first, double spacing,
                   double width, double height) {
    Points p = {{x0, bottom}, {x1, bottom}, {x1, top}};
    std::vector<double> merlons;
    for (double m = first; m + width / 2 <= x1 + 1e-9; m += spacing) merlons.push_back(m);
    for (auto m = merlons.rbegin(); m != merlons.rend(); ++m) {
        p.push_back({*m + width / 2, top});
        p.push_back({*m + width / 2, top + height});
        p.push_back({*m - width / 2, top + height});
        p.push_back({*m - width / 2, top});
    }
    p.push_back({x0, top});
    return p;
}

// An opening with upright sides and a round arch.
Points arch(double x, double bottom, double halfWidth, double top) {
    Points p = {{x + halfWidth, bottom}};
    for (int i = 0; i <= 10; ++i) {
        const double a = kPi * i / 10;
        p.push_back({x + halfWidth * std::cos(a), top - halfWidth + halfWidth * std::sin(a)});
    }
    p.push_back({x - halfWidth, bottom});
    return p;
}

struct Stonework {
    Svg& svg;
    Rgba base, shade, light, ink;

    // A wall face lit from the upper left: the base, a shade band on the right, a highlight strip
    // on the left, then the outline.
    void face(const Points& outline, double shadeFromX, double lightX0, double lightX1, double lightY0,
              double lightY1) {
        svg.polygon(outline, fill(base));
        svg.polygon(cut(outline, 1, 0, shadeFromX), fill(shade));
        svg.rect(lightX0, lightY0, lightX1, lightY1, fill(light), 2);
        svg.polygon(outline, outline_());
    }
    Paint outline_() const { return outline(ink, kLine); }
    // A few blocks, never a full pattern.
    void blocks(contenttool::Random& look, int count, double x0, double x1, double y0, double y1) {
        for (int i = 0; i < count; ++i) {
            const double x = look.uniform(x0, x1), y = look.uniform(y0, y1);
            const double w = look.uniform(20, 32);
            svg.rect(x - w / 2, y - 6, x + w / 2, y + 6,
                     filled(mix(base, look.chance(0.5) ? light : shade, 0.45), ink, kLine / 2), 1.5);
        }
    }
    void slit(double x, double y) {
        svg.rect(x - 3.5, y - 13, x + 3.5, y + 13, filled(hex(kInk), ink, kLine / 2), 3);
    }
};

// A cone roof over a tower, from its eaves at `eaves` to its apex, with a finial.
void roof(Svg& svg, const Palette& c, double x, double halfWidth, double eaves, double apex) {
    const Rgba ink = inkOf(c.roof);
    const Points cone = {{x - halfWidth, eaves}, {x + halfWidth, eaves}, {x, apex}};
    svg.polygon(cone, fill(c.roof));
    svg.polygon(cut(cone, 1, 0, x + halfWidth * 0.18), fill(shadeOf(c.roof)));
    const double h = apex - eaves;
    svg.polygon({{x - halfWidth + 14, eaves + 8}, {x - halfWidth + 26, eaves + 8}, {x - 4, apex - h * 0.2}},
                fill(lightOf(c.roof)));
    // Two courses of tiles.
    for (double t : {0.33, 0.62}) {
        const double y = eaves + h * t, w = halfWidth * (1 - t);
        svg.polyline({{x - w, y}, {x + w, y}}, outline(ink, kLine / 2));
    }
    svg.polygon(cone, outline(ink, kLine));
    svg.polygon({{x - halfWidth - 4, eaves - 4},
                 {x + halfWidth + 4, eaves - 4},
                 {x + halfWidth, eaves + 4},
                 {x - halfWidth, eaves + 4}},
                filled(shadeOf(c.roof), ink, kLine));
}

// One drawing of a castle, placed as a sprite of its own; a castle is drawn in a few of them, back
// to front, so that none is too large a picture.
struct Part {
    std::string name;  // of the object and of the drawing
    Svg svg;
    int order;
};

// The castle's walls, towers, roofs, gate and flag, in the castle's own space.
std::vector<Part> castleDrawings(const Castle& castle, const Shape& s, contenttool::Random& look) {
    const Palette c = palette(castle.world);
    const double lx = s.leftTowerX, wallTop = s.wallHeight, towerTop = s.towerHeight;
    const double leftTop = wallTop + 80;
    const Rgba wood = c.wood, woodInk = inkOf(c.wood);
    std::vector<Part> parts;
    auto stoneOf = [&](Svg& svg) {
        return Stonework{svg, c.wall, shadeOf(c.wall), lightOf(c.wall), inkOf(c.wall)};
    };

    // The curtain wall between the towers, with its merlons and gate.
    {
        Svg svg(lx + 36, kFoot - 2, 764, wallTop + 28);
        Stonework stone = stoneOf(svg);
        const Points wall = crenellated(lx + 40, 760, kFoot, wallTop, lx + 70, 50, 26, 24);
        svg.polygon(wall, fill(stone.base));
        svg.rect(lx + 40, kFoot, 760, wallTop * 0.28, fill(stone.shade));
        svg.rect(lx + 44, wallTop - 12, 756, wallTop - 5, fill(stone.light), 2);
        stone.blocks(look, 5, lx + 80, 700, 20, wallTop - 24);
        svg.polygon(wall, stone.outline_());
        const double gateX = (lx + 760) / 2;
        svg.polygon(arch(gateX, kFoot, 38, 78), filled(stone.light, stone.ink, kLine));
        svg.polygon(arch(gateX, kFoot, 30, 70), filled(c.dark, stone.ink, kLine));
        // The portcullis, raised halfway.
        for (double x = gateX - 20; x <= gateX + 20.5; x += 10) {
            const double top = 70 - 30 + std::sqrt(std::max(0.0, 900 - (x - gateX) * (x - gateX)));
            svg.polyline({{x, top - 2}, {x, 26}}, outline(woodInk, 5));
            svg.polyline({{x, top - 2}, {x, 26}}, outline(wood, 2.5));
            svg.polygon({{x - 2.5, 26}, {x + 2.5, 26}, {x, 19}}, filled(wood, woodInk, kLine / 3));
        }
        for (double y : {36.0, 54.0}) {
            svg.polyline({{gateX - 27, y}, {gateX + 27, y}}, outline(woodInk, 5));
            svg.polyline({{gateX - 27, y}, {gateX + 27, y}}, outline(wood, 2.5));
        }
        parts.push_back({"Mur", svg, -4});
    }

    // The small tower on the left, with its roof.
    {
        Svg svg(lx - 76, kFoot - 2, lx + 76, leftTop + 124);
        Stonework stone = stoneOf(svg);
        const Points left = towerBody(lx, 55, 50, leftTop);
        stone.face(left, lx + 18, lx - 44, lx - 36, 10, leftTop - 22);
        stone.blocks(look, 3, lx - 30, lx + 30, 20, leftTop - 30);
        stone.slit(lx, wallTop * 0.5);
        stone.slit(lx, wallTop + 40);
        roof(svg, c, lx, 70, leftTop, leftTop + 120);
        parts.push_back({"WiezaLewa", svg, -3});
    }

    // The great tower, where the window is, up to its gallery.
    {
        Svg svg(kWindowX - 114, kFoot - 2, kWindowX + 114, towerTop + 6);
        Stonework stone = stoneOf(svg);
        const Points great = towerBody(kWindowX, 100, 94, towerTop - 24);
        stone.face(great, kWindowX + 34, kWindowX - 86, kWindowX - 76, 20, towerTop - 46);
        stone.blocks(look, 4, kWindowX - 70, kWindowX + 70, 40, towerTop - 60);
        stone.slit(kWindowX - 45, 120);
        stone.slit(kWindowX + 45, 120);
        const Points gallery = {{kWindowX - 104, towerTop - 36}, {kWindowX + 104, towerTop - 36},
                                {kWindowX + 110, towerTop - 24}, {kWindowX + 110, towerTop + 2},
                                {kWindowX - 110, towerTop + 2},  {kWindowX - 110, towerTop - 24}};
        svg.polygon(gallery, fill(stone.base));
        svg.polygon(cut(gallery, 1, 0, kWindowX + 40), fill(stone.shade));
        for (double x = kWindowX - 90; x <= kWindowX + 91; x += 30)
            svg.rect(x - 5, towerTop - 20, x + 5, towerTop - 6, filled(hex(kInk), stone.ink, kLine / 2), 2);
        svg.polygon(gallery, stone.outline_());
        parts.push_back({"Wieza", svg, -3});
    }

    // Its tall roof, the mast and the pennant, its two tails lifting in the wind.
    {
        Svg svg(kWindowX - 126, towerTop - 10, kWindowX + 122, towerTop + 282);
        roof(svg, c, kWindowX, 120, towerTop, towerTop + 174);
        const double mastTop = towerTop + 276;
        svg.rect(kWindowX - 3, towerTop + 168, kWindowX + 3, mastTop, filled(wood, woodInk, kLine / 2), 1.5);
        svg.circle(kWindowX, mastTop + 2, 5, filled(hex(0xf9d648), hex(0x6b4a0e), kLine / 2));
        const Points pennant = {{kWindowX + 3, mastTop - 6},    {kWindowX + 50, mastTop - 2},
                                {kWindowX + 118, mastTop - 10}, {kWindowX + 84, mastTop - 24},
                                {kWindowX + 112, mastTop - 40}, {kWindowX + 48, mastTop - 40},
                                {kWindowX + 3, mastTop - 44}};
        svg.polygon(pennant, fill(c.banner));
        svg.polygon({{kWindowX + 3, mastTop - 32},
                     {kWindowX + 48, mastTop - 30},
                     {kWindowX + 112, mastTop - 40},
                     {kWindowX + 48, mastTop - 40},
                     {kWindowX + 3, mastTop - 44}},
                    fill(shadeOf(c.banner)));
        svg.polygon(pennant, outline(inkOf(c.banner), kLine));
        parts.push_back({"Dach", svg, -2});
    }
    return parts;
}

}  // namespace

// Its tower window is where the dragon starts a run; on a boss-zone castle the base marker past the
// tower starts the boss fight and the bosses wait beyond.
CastleFiles castleFiles(const Castle& castle, uint64_t seed) {
    contenttool::Random random(seedFor(seed, castle.name));
    contenttool::Random look = lookRandom(seed, castle.name);
    const Palette colors = palette(castle.world);
    Profile p;
    p.length = 2600;
    p.flatUntil = kBossX + kBossReach;
    p.fadeLength = 450;
    p.waves = {{random.uniform(50, 80), random.uniform(1000, 1400), random.uniform(0, 2 * kPi)}};
    p.limit(0.45);

    const std::string& n = castle.name;
    std::vector<Spawner> placed = {
        {"SpamerRycerz", 1450, 2}, {"OwcaSpamer", 1100, 2}, {"CarBoss", kBossX, p.height(kBossX) + 2}};
    json extra = {
        {"Okno", n + "/Okno"},       {"WykrBaza", n + "/WykrBaza"}, {"PriincesKont", n + "/PriincesKont"},
        {"EndBieg", n + "/EndBieg"}, {"Rozw", n + "/Budynek/Rozw"}, {"Logo", n + "/Budynek/Logo"}};
    if (castle.intro) extra["WozThief"] = n + "/Thief/WozThief";

    const Shape shape{320 - 40.0 * castle.number, 150 + random.uniform(0, 40), 330 + 30.0 * castle.number};
    CastleFiles out;
    json building = object("Budynek", 0, 0);
    json b = json::array();
    for (const Part& part : castleDrawings(castle, shape, look)) {
        const std::string path = "art/world/" + n + "/" + part.name;
        b.push_back(sprite(part.name, part.svg.centerX(), part.svg.centerY(), path, part.svg.width(),
                           part.svg.height(), part.order));
        out.drawings.push_back({path + ".svg", part.svg.text()});
    }
    const Svg signArt = sign(castle.world);
    b.push_back(sprite("Logo", (shape.leftTowerX + 760) / 2, shape.wallHeight - 45,
                       artPath(castle.world, "Sign"), signArt.width(), signArt.height(), -1));
    // The broken window, shown once the dragon has burst out of the tower.
    const Svg breachArt = breach(castle.world);
    json smashed = sprite("Rozw", kWindowX, kWindowY, artPath(castle.world, "Breach"), breachArt.width(),
                          breachArt.height(), 0);
    smashed["active"] = false;
    b.push_back(smashed);
    building["children"] = b;

    const Svg windowArt = window(castle.world);
    json opening = sprite("Okno", kWindowX, kWindowY, artPath(castle.world, "Window"), windowArt.width(),
                          windowArt.height(), -1);

    json baseMarker = object("WykrBaza", 1150, 0);
    baseMarker["active"] = false;
    baseMarker["components"] = json::array({{{"type", "Wykryw_Baza"}, {"TerenSkr", n}}});

    json root = object(n, 0, 0);
    root["components"] = json::array({chunk(n, placed, extra)});
    json children = json::array();
    children.push_back(ground(p, castle.world, look));
    children.push_back(building);
    children.push_back(opening);
    children.push_back(object("PriincesKont", kWindowX, kWindowY - 28));
    children.push_back(object("EndBieg", kWindowX - 70, kWindowY - 28));
    children.push_back(baseMarker);
    // Nothing comes before a castle, and the main page looks back past its start.
    children.push_back(farPlane(p.length, castle.world, look, kCastleFarLead));
    children.push_back(object("Koniec", p.length, 0));
    children.push_back(object("Srodek", p.length / 2, 0));
    children.push_back(newLevelMarker(1000, 0));
    children.push_back(spawnersJson(placed));
    children.push_back(coins(p));
    if (castle.intro) {
        json thief = object("Thief", 1500, 0);
        thief["active"] = false;
        json cart = rectangle("WozThief", 0, 30, 120, 60, colors.roof, 2);
        cart["components"].push_back({{"type", "RunKonThief"}});
        thief["children"] = json::array({cart});
        children.push_back(thief);
    }
    root["children"] = children;
    out.root = root;
    return out;
}

}  // namespace terraingen
