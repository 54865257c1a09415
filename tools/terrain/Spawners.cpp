/*
 * Chooses which spawners a piece gets and where they stand, then turns the list into a JSON
 * object. The piece's kind, set and world decide what is possible, and random draws settle the
 * rest. Ground spawners go through flattestPlace, which looks for level ground on the finished
 * profile, so the profile must already be limited. All draws come from the caller's generator in
 * code order, so adding or moving one changes the results after it.
 */
#include <algorithm>
#include <cmath>

#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {

// The levellest place near `x`, so that what stands there stands on the ground.
double flattestPlace(const Profile& p, double x, double reach = 240) {
    // If the range below is empty, x itself is returned.
    double best = x, bestSlope = 1e9;
    for (double c = std::max(80.0, x - reach); c <= std::min(p.length - 80, x + reach); c += kStep) {
        const double s = std::abs(p.height(c + kStep / 2) - p.height(c - kStep / 2));
        // The strict comparison keeps the leftmost of equally level places.
        if (s < bestSlope) {
            bestSlope = s;
            best = c;
        }
    }
    return best;
}

}  // namespace

std::vector<Spawner> spawners(const Piece& piece, const Profile& p, contenttool::Random& random) {
    std::vector<Spawner> out;
    const double L = p.length;
    auto onGround = [&](const char* field, double share, double above = 2) {
        // The shift and the search add up: on a 3000 long piece, share 0.30 aims at 900, shifts to
        // 780-1020 and can settle anywhere from 540 to 1260.
        const double x = flattestPlace(p, L * share + random.uniform(-120, 120));
        out.push_back({field, x, p.height(x) + above});
    };
    const bool hard = piece.kind == PieceKind::Hard;
    switch (piece.kind) {
        case PieceKind::Easy:
        case PieceKind::Hard:
            onGround("SpamerRycerz", 0.30);
            // The chance is drawn only when the earlier tests fail, so a hard piece or a later set
            // uses up no draw here.
            if (hard || piece.set >= 1 || random.chance(0.5)) onGround("TarczownikSpamer", 0.52);
            if (hard || (piece.set >= 1 && random.chance(0.6))) onGround("LucznikSpamer", 0.72);
            if (hard && (piece.set >= 1 || random.chance(0.5))) onGround("SpamerSpartan", 0.42);
            if (hard && piece.world == 1 && random.chance(0.6)) {
                onGround("SpamerPirat1", 0.60);
                onGround("SpamerPirat2", 0.64);
                onGround("SpamerPirat3", 0.68);
            }
            if (hard && random.chance(0.5)) onGround("KonRyc1Spam", 0.84);
            if (hard && piece.world >= 2 && random.chance(0.4)) onGround("SlonSpam", 0.78);
            if (random.chance(hard ? 0.5 : 0.3)) onGround("WozSpamer", 0.62);
            if (hard && random.chance(0.4)) onGround("WozLucz", 0.9);
            if (hard && random.chance(0.3)) {
                // Placed 80 below the surface, so it needs no level ground and skips the search.
                const double x = L * random.uniform(0.35, 0.65);
                out.push_back({"SpamerRobak", x, p.height(x) - 80});
            }
            if (random.chance(hard ? 0.3 : 0.35)) onGround("CarSpamer", 0.86);
            if (random.chance(0.6)) onGround("OwcaSpamer", 0.46);
            if (random.chance(hard ? 0.6 : 0.45)) {
                const double x = L * random.uniform(0.5, 0.9);
                out.push_back({"PtakiSpamer", x, p.height(x) + 260});
            }
            break;
        case PieceKind::Tutorial:
            onGround("SpamerRycerz", 0.55);
            onGround("OwcaSpamer", 0.8);
            break;
        case PieceKind::BaseLoop:
            onGround("KonRyc1Spam", 0.7);
            onGround("WozSpamer", 0.45);
            onGround("OwcaSpamer", 0.25);
            {
                // A fixed share, unlike the birds of easy and hard pieces, so it takes no draw.
                const double x = L * 0.6;
                out.push_back({"PtakiSpamer", x, p.height(x) + 260});
            }
            break;
    }
    return out;
}

json spawnersJson(const std::vector<Spawner>& spawners) {
    json o = object("Spamery", 0, 0);
    // Set up front so that an empty list still gives an array. The parent sits at 0, 0, which
    // leaves the children's positions equal to those in the piece.
    o["children"] = json::array();
    for (const Spawner& s : spawners) o["children"].push_back(object(s.field, s.x, s.y));
    return o;
}

}  // namespace terraingen
