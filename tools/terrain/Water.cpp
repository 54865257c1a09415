// Water pools and lava in the valleys of a piece. Worlds 0 to 2 fill a valley of some pieces with
// water (with boats on the hard pieces); the volcanic world fills one with a lava pool that rises and
// falls, and sends a lava ball after the dragon on some hard pieces. Drawn from a sequence of the
// pools' own, so that adding them moved nothing else of a piece.
#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {

constexpr int kWaterLayer = 4;     // the pools' triggers meet every layer
constexpr int kPoolOrder = 40;     // over the ground and what stands in the valley
constexpr int kLavaOrder = -1;     // under the ground, which hides all of it but the pool
constexpr double kMaxSpan = 1000;  // widest pool

struct Valley {
    double bottomX = 0, bottom = 0;  // the deepest surface point
    double x0 = 0, x1 = 0;           // where the surface rises through the level
    double level = 0;
};

// The deepest valley away from the ends, filled `depth` deep, if its sides hold that level.
bool valley(const Profile& p, double depth, Valley& v) {
    const auto surface = p.points();
    size_t low = 0;
    bool found = false;
    for (size_t i = 0; i < surface.size(); ++i) {
        const double x = surface[i].first;
        if (x < 600 || x > p.length - 600) continue;
        if (!found || surface[i].second < surface[low].second) low = i;
        found = true;
    }
    if (!found) return false;
    v.bottomX = surface[low].first;
    v.bottom = surface[low].second;
    v.level = round1(v.bottom + depth);
    size_t a = low, b = low;
    while (a > 0 && surface[a - 1].second < v.level) --a;
    while (b + 1 < surface.size() && surface[b + 1].second < v.level) ++b;
    if (a == 0 || b + 1 >= surface.size()) return false;
    // Where the surface lines cross the level, between the last point under it and the next.
    auto cross = [&](size_t under, size_t over) {
        const auto& [xu, yu] = surface[under];
        const auto& [xo, yo] = surface[over];
        return round1(xu + (xo - xu) * (v.level - yu) / (yo - yu));
    };
    v.x0 = cross(a, a - 1);
    v.x1 = cross(b, b + 1);
    if (v.x1 - v.x0 > kMaxSpan || v.x1 - v.x0 < 160) return false;
    return true;
}

// The pool's outline, local to (0, level): the level line, then the surface back under it.
Points poolOutline(const Profile& p, const Valley& v) {
    Points out = {{v.x0, 0}, {v.x1, 0}};
    const auto surface = p.points();
    for (auto it = surface.rbegin(); it != surface.rend(); ++it)
        if (it->first > v.x0 && it->first < v.x1) out.push_back({it->first, round1(it->second - v.level)});
    return out;
}

Rgba waterColor(int world) {
    static const uint32_t colours[] = {0x3f8fd9, 0x4f8fb0, 0x8fb8d9};
    Rgba c = hex(colours[std::min(world, 2)]);
    c.a = 0.62;
    return c;
}

json water(const Piece& piece, const Profile& p, const Valley& v) {
    json pool = object("Woda", 0, v.level);
    pool["layer"] = kWaterLayer;
    const Points outline = poolOutline(p, v);
    const Rgba c = waterColor(piece.world);
    json woda = {{"type", "Woda"}, {"Poziom", piece.name + "/Woda/Poziom"}};
    json children = json::array({object("Poziom", round1((v.x0 + v.x1) / 2), 0)});
    // Boats on the wider pools of the hard pieces: soldiers, and archers on the last sets.
    if (piece.kind == PieceKind::Hard && v.x1 - v.x0 >= 420) {
        json boats = object("Lodzie", 0, 0);
        boats["children"] = json::array({object("Arm0", round1(v.x0 + (v.x1 - v.x0) * 0.3), 0)});
        woda["SamperArm"] = json::array({piece.name + "/Woda/Lodzie/Arm0"});
        if (piece.set > 0) {
            boats["children"].push_back(object("Lucz0", round1(v.x0 + (v.x1 - v.x0) * 0.7), 0));
            woda["SamperLucz"] = json::array({piece.name + "/Woda/Lodzie/Lucz0"});
        }
        children.push_back(boats);
    }
    pool["components"] =
        json::array({{{"type", "MeshRenderer"},
                      {"color", colorJson(c)},
                      {"sortingLayer", kGroundSortingLayer},
                      {"sortingOrder", kPoolOrder},
                      {"points", pointsJson(outline)},
                      {"edgeWidth", 6},
                      {"edgeColor", colorJson(mix(c, {1, 1, 1, 1}, 0.5))},
                      {"edgeTexture", "art/water/Ripples"},
                      {"feather", 1}},
                     {{"type", "PolygonCollider"}, {"isTrigger", true}, {"points", pointsJson(outline)}},
                     woda});
    pool["children"] = children;
    return pool;
}

json corner(double x, int y) {
    return {{"position", json::array({round1(x), y})}, {"sharp", true}};
}

// A lava pool across the valley, its top rising from near the valley's bottom to the level and back.
// It is drawn under the ground, so the valley's sides show its edges.
json lava(const Piece& piece, const Valley& v, contenttool::Random& random) {
    json o = object("Lawa", 0, 0);
    const double x0 = v.x0, x1 = v.x1;
    const int low = static_cast<int>(std::lround(v.bottom + 10)),
              high = static_cast<int>(std::lround(v.level));
    const int deep = static_cast<int>(std::lround(v.bottom - 120));
    o["components"] = json::array(
        {{{"type", "MeshRenderer"},
          {"color", colorJson(hex(0xe0581f))},
          {"sortingLayer", kGroundSortingLayer},
          {"sortingOrder", kLavaOrder},
          {"points", json::array()},
          {"gradient", true},
          {"topColor", colorJson(hex(0xffb347))},
          {"edgeWidth", 5},
          {"edgeColor", colorJson(hex(0xfff0a0))},
          {"feather", 1}},
         {{"type", "PathTerrain"},
          {"closed", true},
          {"smoothness", 4},
          {"points", json::array({corner(x0, deep), corner(x0, low), corner(x1, low), corner(x1, deep)})}},
         {{"type", "Rzezba"},
          {"TerenLawa", piece.name + "/Lawa"},
          {"Gora", piece.name + "/Lawa/Gora"},
          {"Dol", piece.name + "/Lawa/Dol"},
          {"GoraStart", low},
          {"GoraFinish", high},
          {"DolStart", deep},
          {"DolFinish", deep - 20},
          {"Speed", 1.2},
          {"OffsetStart", round1(random.uniform(0, 2))}}});
    o["children"] =
        json::array({object("Gora", round1((x0 + x1) / 2), low), object("Dol", round1((x0 + x1) / 2), deep)});
    return o;
}

// A lava ball that waits over the piece's start and then chases the dragon.
json lavaBall(const Piece& piece, const Profile& p) {
    json o = object("KulaLawy", 300, p.height(300) + 400);
    o["components"] = json::array({{{"type", "Lawa"},
                                    {"KulaLawowa", piece.name + "/KulaLawy/Kula"},
                                    {"KoniecRaycasta", piece.name + "/KulaLawy/Koniec"},
                                    {"LayerTrasa", json::array({kGroundLayer})}}});
    json ball = object("Kula", 0, -400);
    ball["components"] = json::array({{{"type", "SpriteRenderer"},
                                       {"sprite", "art/water/LavaBall"},
                                       {"size", json::array({64, 64})},
                                       {"sortingLayer", kGroundSortingLayer},
                                       {"sortingOrder", kPoolOrder + 1}}});
    o["children"] = json::array({ball, object("Koniec", 0, -400)});
    return o;
}

}  // namespace

json pools(const Piece& piece, const Profile& p, uint64_t seed) {
    if (piece.kind != PieceKind::Easy && piece.kind != PieceKind::Hard) return json::array();
    contenttool::Random random(seedFor(seed, piece.name + "/pools"));
    // About a third of the pieces; every piece of each world's first easy set, so that a world's
    // first level always shows its water or lava.
    const bool early = piece.kind == PieceKind::Easy && piece.set == 0;
    if (random.uniform(0, 1) > 0.36 && !early) return json::array();
    Valley v;
    const double depth = piece.world == 3 ? 75 : random.uniform(55, 95);
    // A shallower pool where the valley's sides do not hold a deep one.
    bool held = false;
    for (double d : {depth, depth * 0.7, depth * 0.5, depth * 0.35})
        if ((held = valley(p, d, v))) break;
    if (!held) return json::array();
    json children = json::array();
    if (piece.world < 3) {
        children.push_back(water(piece, p, v));
    } else {
        children.push_back(lava(piece, v, random));
        if (piece.kind == PieceKind::Hard && piece.set == 1) children.push_back(lavaBall(piece, p));
    }
    return children;
}

}  // namespace terraingen
