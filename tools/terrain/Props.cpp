#include "tools/terrain/Parts.h"

namespace terraingen {

json props(const Piece& piece, const Profile& p, uint64_t seed) {
    json rocks = object("Kamienie", 0, 0);
    rocks["children"] = json::array();
    if (piece.kind != PieceKind::Easy && piece.kind != PieceKind::Hard) return rocks;
    // A sequence of its own, so that rocks never move what else the piece places.
    contenttool::Random random(seedFor(seed, piece.name + "/props"));
    const int n = random.chance(0.5) ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const double x = p.length * random.uniform(0.25 + 0.35 * i, 0.45 + 0.35 * i);
        json rock = object("Rock", x, p.height(x) - 4);
        rock["template"] = "Prefab/Rock";
        rocks["children"].push_back(rock);
    }
    if (piece.kind == PieceKind::Hard) {
        // A cottage between the rocks, sunk a little so a slope leaves no gap under it.
        const double x = p.length * random.uniform(0.48, 0.56);
        json house = object("House", x, p.height(x) - 3);
        house["template"] = "Prefab/House";
        rocks["children"].push_back(house);
    }
    return rocks;
}

}  // namespace terraingen
