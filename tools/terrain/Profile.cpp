/*
 * Builds the surface line of a terrain piece from a few sine waves. pieceProfile picks a length
 * and waves by kind, then limit works out one scale that flattens the sum. After that, height
 * gives the surface at any x and points samples it every kStep. Length and waves must be set
 * before limit runs, since it measures them.
 */
#include "tools/terrain/Profile.h"

#include <algorithm>
#include <cmath>

namespace terraingen {

double round1(double v) {
    // Adding 0.0 turns a negative zero into a plain one: -0.04 rounds to -0 and comes out as 0.
    return std::round(v * 10) / 10 + 0.0;
}

double round3(double v) {
    return std::round(v * 1000) / 1000 + 0.0;
}

uint64_t seedFor(uint64_t seed, const std::string& name) {
    return contenttool::hashName(name, contenttool::kHashBasis ^ (seed * 0x100000001b3ull));
}

double Profile::fade(double x) const {
    auto smooth = [](double t) {
        t = std::clamp(t, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    // One factor per end, so the waves vanish at both. With flatUntil 0 and fadeLength 550, x =
    // 275 gives 0.5 at the near end; outside the piece the clamp gives 0.
    return smooth((x - flatUntil) / fadeLength) * smooth((length - x) / fadeLength);
}

double Profile::height(double x) const {
    double h = 0;
    for (const Wave& w : waves) h += w.amplitude * std::sin(2 * kPi * x / w.length + w.phase);
    return scale * fade(x) * h;
}

double Profile::steepestSlope() const {
    double m = 0;
    for (double x = 0; x + kStep <= length + 1e-9; x += kStep)
        m = std::max(m, std::abs(height(x + kStep) - height(x)) / kStep);
    return m;
}

void Profile::limit(double cap, double maxRange) {
    // height multiplies by scale, so an earlier scale would distort the measurements below.
    scale = 1;
    const double m = steepestSlope();
    // Starting from 0 counts the level ends in the range, even if the whole surface lies above or
    // below them.
    double lo = 0, hi = 0;
    for (double x = 0; x <= length + 1e-9; x += kStep)
        lo = std::min(lo, height(x)), hi = std::max(hi, height(x));
    // The strictest limit wins and nothing is ever stretched: slope 1.1 under cap 0.55 gives 0.5,
    // range 400 under 320 gives 0.8, so scale is 0.5. A flat profile keeps 1.
    scale = std::min({1.0, m > 0 ? cap / m : 1.0, hi - lo > 0 ? maxRange / (hi - lo) : 1.0});
}

std::vector<std::pair<double, double>> Profile::points() const {
    std::vector<std::pair<double, double>> out;
    for (double x = 0; x <= length + 1e-9; x += kStep) out.push_back({round1(x), round1(height(x))});
    return out;
}

Profile pieceProfile(const Piece& piece, contenttool::Random& random) {
    Profile p;
    const double more = 1 + 0.1 * piece.set;
    const double world = piece.world == 2 ? 1.1 : 1.0;
    switch (piece.kind) {
        case PieceKind::Easy:
            // Lengths are whole multiples of kStep, so the last surface point falls exactly on the
            // end of the piece.
            p.length = 2800 + kStep * random.range(0, 16);
            p.waves = {{random.uniform(60, 95) * more * world, random.uniform(1700, 2400),
                        random.uniform(0, 2 * kPi)},
                       {random.uniform(10, 25), random.uniform(600, 900), random.uniform(0, 2 * kPi)}};
            p.limit(0.55);
            break;
        case PieceKind::Hard:
            p.length = 3200 + kStep * random.range(0, 21);
            p.waves = {{random.uniform(90, 140) * more * world, random.uniform(1300, 2000),
                        random.uniform(0, 2 * kPi)},
                       {random.uniform(20, 45), random.uniform(480, 760), random.uniform(0, 2 * kPi)},
                       {random.uniform(2, 6) * (piece.world == 3 ? 1.5 : 1.0), random.uniform(300, 420),
                        random.uniform(0, 2 * kPi)}};
            p.limit(0.8);
            break;
        case PieceKind::Tutorial:
            // One long valley and one crest to learn the dive and the leap; then two shorter ones.
            p.length = 3000;
            if (piece.set == 0)
                p.waves = {{130, 2500, kPi}};
            else
                p.waves = {{100, 1300, kPi}, {12, 700, 0.5}};
            p.limit(0.45);
            break;
        case PieceKind::BaseLoop:
            // The enemy base: lower, wider waves to fight the bosses on.
            p.length = 2400;
            p.waves = {{random.uniform(35, 55), random.uniform(1200, 1600), random.uniform(0, 2 * kPi)},
                       {random.uniform(5, 12), random.uniform(500, 700), random.uniform(0, 2 * kPi)}};
            p.limit(0.35);
            break;
    }
    return p;
}

}  // namespace terraingen
