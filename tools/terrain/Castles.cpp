#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {
constexpr double kWindowX = 819;  // the menu puts the castle at x -819, so the window sits at x 0
constexpr double kWindowY = 260;
}  // namespace

// Its tower window is where the dragon starts a run; on a boss-zone castle the base marker past the
// tower starts the boss fight and the bosses wait beyond.
json castleTemplate(const Castle& castle, uint64_t seed) {
    contenttool::Random random(seedFor(seed, castle.name));
    const Palette colors = palette(castle.world);
    Profile p;
    p.length = 2600;
    p.flatUntil = 1250;
    p.fadeLength = 450;
    p.waves = {{random.uniform(50, 80), random.uniform(1000, 1400), random.uniform(0, 2 * kPi)}};
    p.limit(0.45);

    const std::string& n = castle.name;
    std::vector<Spawner> placed = {
        {"SpamerRycerz", 1450, 2}, {"OwcaSpamer", 1100, 2}, {"CarBoss", 1750, p.height(1750) + 2}};
    json extra = {
        {"Okno", n + "/Okno"},       {"WykrBaza", n + "/WykrBaza"}, {"PriincesKont", n + "/PriincesKont"},
        {"EndBieg", n + "/EndBieg"}, {"Rozw", n + "/Budynek/Rozw"}, {"Logo", n + "/Budynek/Logo"}};
    if (castle.intro) extra["WozThief"] = n + "/Thief/WozThief";

    // The building, a little different in each castle of a world.
    const double towerHeight = 330 + 30 * castle.number;
    const double wallHeight = 150 + random.uniform(0, 40);
    const double leftTowerX = 320 - 40 * castle.number;
    Rgba wall = colors.wall, wallShade = {colors.wall.r * 0.8, colors.wall.g * 0.8, colors.wall.b * 0.8};
    json building = object("Budynek", 0, 0);
    json b = json::array();
    b.push_back(rectangle("Mur", (leftTowerX + 760) / 2, wallHeight / 2 - 20, 760 - leftTowerX,
                          wallHeight + 40, wallShade, -4));
    for (double x = leftTowerX + 20; x < 740; x += 50)
        b.push_back(rectangle("Blanka", x, wallHeight + 12, 26, 24, wallShade, -4));
    b.push_back(
        rectangle("WiezaLewa", leftTowerX, (wallHeight + 80) / 2 - 20, 110, wallHeight + 120, wall, -3));
    b.push_back(
        polygon("DachLewy", leftTowerX, wallHeight + 80, {{-70, 0}, {70, 0}, {0, 120}}, colors.roof, -3));
    b.push_back(rectangle("Wieza", kWindowX, towerHeight / 2 - 20, 200, towerHeight + 40, wall, -3));
    for (double x = kWindowX - 80; x <= kWindowX + 81; x += 40)
        b.push_back(rectangle("Blanka", x, towerHeight + 12, 24, 24, wall, -3));
    b.push_back(
        polygon("Dach", kWindowX, towerHeight + 24, {{-120, 0}, {120, 0}, {0, 150}}, colors.roof, -3));
    b.push_back(shape("Brama", (leftTowerX + 760) / 2, 40, "Capsule", {{"size", json::array({90, 130})}},
                      colors.dark, -2));
    b.push_back(rectangle("Maszt", kWindowX, towerHeight + 220, 6, 110, colors.dark, -3));
    b.push_back(
        polygon("Flaga", kWindowX + 3, towerHeight + 270, {{0, 0}, {70, -18}, {0, -40}}, colors.banner, -3));
    json logo = object("Logo", (leftTowerX + 760) / 2, wallHeight - 45);
    logo["components"] = json::array({{{"type", "ShapeRenderer"},
                                       {"shape", "Rectangle"},
                                       {"size", json::array({170, 64})},
                                       {"color", colorJson(colors.banner)},
                                       {"outlineWidth", 4},
                                       {"outlineColor", colorJson(colors.dark)},
                                       {"sortingLayer", kGroundSortingLayer},
                                       {"sortingOrder", -1}}});
    logo["children"] =
        json::array({shape("Smok", 0, 0, "Capsule", {{"size", json::array({120, 26})}}, colors.wall, 0)});
    b.push_back(logo);
    // The broken window, shown once the dragon has burst out of the tower.
    json breach = polygon("Rozw", kWindowX, kWindowY,
                          {{-46, -52},
                           {-20, -60},
                           {8, -48},
                           {44, -58},
                           {52, -10},
                           {40, 40},
                           {52, 62},
                           {6, 50},
                           {-30, 64},
                           {-50, 20}},
                          colors.dark, 0);
    breach["active"] = false;
    b.push_back(breach);
    building["children"] = b;

    json window = rectangle("Okno", kWindowX, kWindowY, 70, 96, colors.dark, -1);

    json baseMarker = object("WykrBaza", 1150, 0);
    baseMarker["active"] = false;
    baseMarker["components"] = json::array({{{"type", "Wykryw_Baza"}, {"TerenSkr", n}}});

    json root = object(n, 0, 0);
    root["components"] = json::array({chunk(n, placed, extra)});
    json children = json::array();
    children.push_back(ground(p, colors, random));
    children.push_back(building);
    children.push_back(window);
    children.push_back(object("PriincesKont", kWindowX, kWindowY - 28));
    children.push_back(object("EndBieg", kWindowX - 70, kWindowY - 28));
    children.push_back(baseMarker);
    children.push_back(farPlane(p.length, colors, random));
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
    return root;
}

}  // namespace terraingen
