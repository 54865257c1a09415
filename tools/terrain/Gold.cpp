#include "tools/terrain/Parts.h"

namespace terraingen {

json gold(const Piece& piece, const Profile& p, uint64_t seed) {
    json veins = object("Zloto", 0, 0);
    veins["children"] = json::array();
    if (piece.kind != PieceKind::Easy && piece.kind != PieceKind::Hard) return veins;
    // A sequence of its own, so that gold never moves what else the piece places.
    contenttool::Random random(seedFor(seed, piece.name + "/gold"));
    const int n = random.chance(0.4) ? 2 : random.chance(0.6) ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const double x = p.length * random.uniform(0.2 + 0.4 * i, 0.5 + 0.4 * i);
        json vein = object("Zyla", x, p.height(x) + 2);
        vein["components"] = json::array({{{"type", "GoldVein"}}});
        veins["children"].push_back(vein);
    }
    return veins;
}

}  // namespace terraingen
