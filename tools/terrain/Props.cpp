#include <algorithm>
#include <cmath>

#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {

// Where the props of a piece stand, so that no two overlap.
class Places {
public:
    explicit Places(const Profile& p) : p_(p) {}

    // A free place near `x` (tried up to six steps of 60 to either side) not steeper than `maxSlope`, or a
    // negative number when there is none.
    double take(double x, double halfWidth, double maxSlope = 0.45) {
        for (int step = 0; step <= 12; ++step) {
            const double c = x + 60.0 * ((step + 1) / 2) * (step % 2 ? 1 : -1);
            if (c - halfWidth < 120 || c + halfWidth > p_.length - 120) continue;
            if (slope(c, halfWidth) > maxSlope) continue;
            const bool clear =
                std::none_of(used_.begin(), used_.end(), [&](const std::pair<double, double>& u) {
                    return std::abs(u.first - c) < u.second + halfWidth + 8;
                });
            if (!clear) continue;
            used_.push_back({c, halfWidth});
            return c;
        }
        return -1;
    }

    // Keeps everything off the stretch from `x0` to `x1`.
    void block(double x0, double x1) { used_.push_back({(x0 + x1) / 2, (x1 - x0) / 2}); }

    // Marks `x` as taken by something placed there already.
    void reserve(double x, double halfWidth) { used_.push_back({x, halfWidth}); }

    // How far below the surface at `x` something `halfWidth` wide stands, so a slope leaves no gap.
    double foot(double x, double halfWidth) const {
        return std::min(p_.height(x - halfWidth), p_.height(x + halfWidth)) - 2;
    }

private:
    double slope(double x, double halfWidth) const {
        return std::abs(p_.height(x + halfWidth) - p_.height(x - halfWidth)) / (2 * halfWidth);
    }

    const Profile& p_;
    std::vector<std::pair<double, double>> used_;
};

// The stretch of ground an object's drawn or solid outlines cover, anywhere in its components or
// children; false when it has none.
bool span(const json& o, double& x0, double& x1) {
    bool found = false;
    const auto visit = [&](const auto& self, const json& j) -> void {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                if (key == "points" && value.is_array()) {
                    for (const json& entry : value) {
                        // A point is [x, y], or a path point {"position": [x, y], ...}.
                        const json& pt = entry.is_object() ? entry.value("position", json()) : entry;
                        if (!pt.is_array() || pt.empty() || !pt[0].is_number()) continue;
                        const double x = pt[0];
                        x0 = found ? std::min(x0, x) : x;
                        x1 = found ? std::max(x1, x) : x;
                        found = true;
                    }
                } else {
                    self(self, value);
                }
            }
        } else if (j.is_array()) {
            for (const json& e : j) self(self, e);
        }
    };
    visit(visit, o);
    return found;
}

json placed(const char* name, const char* path, double x, double y) {
    json o = object(name, x, y);
    o["template"] = path;
    return o;
}

}  // namespace

json props(const Piece& piece, const Profile& p, uint64_t seed, const json& wet) {
    json rocks = object("Kamienie", 0, 0);
    rocks["children"] = json::array();
    if (piece.kind != PieceKind::Easy && piece.kind != PieceKind::Hard) return rocks;
    json& out = rocks["children"];
    // A sequence of its own, so that rocks never move what else the piece places.
    contenttool::Random random(seedFor(seed, piece.name + "/props"));
    Places places(p);
    const int n = random.chance(0.5) ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const double x = p.length * random.uniform(0.25 + 0.35 * i, 0.45 + 0.35 * i);
        places.reserve(x, 26);
        out.push_back(placed("Rock", "Prefab/Rock", x, p.height(x) - 4));
    }
    const bool hard = piece.kind == PieceKind::Hard;
    if (hard) {
        // A cottage between the rocks, sunk a little so a slope leaves no gap under it.
        const double x = p.length * random.uniform(0.48, 0.56);
        places.reserve(x, 32);
        out.push_back(placed("House", "Prefab/House", x, p.height(x) - 3));
    }

    // Nothing more stands in a pool, nor on its shore.
    for (const json& pool : wet) {
        double x0 = 0, x1 = 0;
        if (pool.value("name", "") != "KulaLawy" && span(pool, x0, x1)) places.block(x0 - 30, x1 + 30);
    }
    // The rest of the scenery draws from a sequence of its own too, so the rocks and cottage above
    // stay where they were.
    contenttool::Random more(seedFor(seed, piece.name + "/scenery"));
    const double L = p.length;
    // Fences come in runs of sections along the ground, each section close against the last.
    const int runs = more.range(1, 3);
    for (int r = 0; r < runs; ++r) {
        const double start = L * more.uniform(0.12 + 0.42 * r, 0.42 + 0.42 * r);
        const int sections = more.range(2, 4);
        for (int s = 0; s < sections; ++s) {
            const double x = places.take(start + 64 * s, 28, 0.22);
            if (x >= 0) out.push_back(placed("Fence", "Prefab/Fence", x, places.foot(x, 30)));
        }
    }
    const int trees = more.range(2, 5);
    for (int t = 0; t < trees; ++t) {
        const double x = places.take(L * more.uniform(0.1, 0.9), 20);
        if (x >= 0) out.push_back(placed("Tree", "Prefab/Tree", x, places.foot(x, 6)));
    }
    // A watchtower, in the snow world often a frozen tower instead.
    if (more.chance(piece.world == 2 ? 0.8 : hard ? 0.7 : 0.4)) {
        const bool ice = piece.world == 2 && more.chance(0.8);
        const double x = places.take(L * more.uniform(0.3, 0.8), ice ? 42 : 30, 0.22);
        if (x >= 0)
            out.push_back(ice ? placed("IceTower", "Prefab/IceTower", x, places.foot(x, 36))
                              : placed("Tower", "Prefab/Tower", x, places.foot(x, 20)));
    }
    // Spikes and mines wait in the ground the dragon skims; the first world's first set, the first
    // level, is spared them.
    const bool hazards = piece.world > 0 || piece.set > 0;
    const int spikes = hazards ? more.range(hard ? 1 : 0, hard ? 3 : 2) : 0;
    for (int k = 0; k < spikes; ++k) {
        const double x = places.take(L * more.uniform(0.2, 0.85), 30, 0.25);
        if (x >= 0) out.push_back(placed("Kolce", "Prefab/Kolce", x, places.foot(x, 28)));
    }
    const int mines = !hazards ? 0 : hard ? more.range(0, 3) : more.range(0, 2);
    for (int m = 0; m < mines; ++m) {
        const double x = places.take(L * more.uniform(0.2, 0.9), 18);
        if (x >= 0) out.push_back(placed("Mina", "Prefab/GroundMine", x, p.height(x) - 2));
    }
    // A boulder let go from a crest rolls down at the dragon as it comes near.
    if (hard && more.chance(0.4)) {
        double best = L * 0.7;
        for (double x = L * 0.6; x <= L * 0.92; x += kStep)
            if (p.height(x) > p.height(best)) best = x;
        json drop = object("Boulder", best, p.height(best) + 60);
        drop["components"] = json::array({{{"type", "BoulderDrop"}, {"Boulder", "Prefab/Boulder"}}});
        out.push_back(drop);
    }
    return rocks;
}

}  // namespace terraingen
