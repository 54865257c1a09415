// The ground profile of a piece: a sum of long waves, so that a piece is a rhythm of long valleys to
// dive into and crests to leap from: valleys some 700-1200 units long and 100-300 units deep (the
// camera shows about 360 units of height), slopes held below a cap so that the dragon at 300-800
// units/s can burrow in and burst out. Every piece starts and ends at height 0 with a level slope, so
// any two pieces join without a step.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/Random.h"
#include "tools/terrain/Terrain.h"

namespace terraingen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = 40;  // spacing of the surface points, world units

struct Wave {
    double amplitude, length, phase;
};

struct Profile {
    double length = 0;
    double flatUntil = 0;     // a level stretch from 0 (under a castle)
    double fadeLength = 550;  // how far the waves take to grow from a level end
    std::vector<Wave> waves;
    double scale = 1;

    // 0 at a level end, rising smoothly to 1 over `fadeLength`.
    double fade(double x) const;
    double height(double x) const;
    // The steepest rise or fall between neighbouring surface points.
    double steepestSlope() const;
    // Holds the steepest slope to `cap`, and crest-to-valley within what the camera shows, by
    // flattening the whole profile.
    void limit(double cap, double maxRange = 320);
    // The surface points, every kStep, rounded as the files hold them.
    std::vector<std::pair<double, double>> points() const;
};

// The seed of one piece or castle's draws.
uint64_t seedFor(uint64_t seed, const std::string& name);

// The profile of a piece, drawn from `random` (the first draws of the piece).
Profile pieceProfile(const Piece& piece, contenttool::Random& random);

// Rounded for the files (and never "-0").
double round1(double v);
double round3(double v);

}  // namespace terraingen
