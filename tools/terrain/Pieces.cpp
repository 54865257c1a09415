/*
 * Lists the pieces and castles of the four worlds and generates the files for them. allFiles()
 * takes the entries of pieces() through pieceScene() and layout(), then adds the castles with
 * their drawings and last the world art. pieceScene() starts two random sequences from the seed
 * and the piece's name, one for the profile and spawners and one for the look. Renaming a piece
 * therefore changes what is generated for it, not just its file name.
 */
#include "tools/terrain/Art.h"
#include "tools/terrain/Parts.h"

namespace terraingen {

namespace {

std::vector<std::string> castleNames(int world) {
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i) out.push_back("Zamek_W" + std::to_string(world) + "_" + std::to_string(i));
    return out;
}

std::vector<std::string> baseLoopNames(int world) {
    return {"W" + std::to_string(world) + "_Baza_0", "W" + std::to_string(world) + "_Baza_1"};
}

// One terrain scene: {"objects": [the chunk root]}.
json pieceScene(const Piece& piece, uint64_t seed) {
    // pieceProfile() and spawners() draw from this one sequence in turn, so a change in how much
    // the profile draws also shifts the spawners.
    contenttool::Random random(seedFor(seed, piece.name));
    const Profile p = pieceProfile(piece, random);
    const auto placed = spawners(piece, p, random);

    json root = object(piece.name, 0, 0);
    root["components"] = json::array({chunk(piece.name, placed, json::object())});
    json children = json::array();
    // The ground, the palisade and the far plane share this sequence; reordering these calls
    // changes the drawings.
    contenttool::Random look = lookRandom(seed, piece.name);
    children.push_back(ground(p, piece.world, look));
    if (piece.kind == PieceKind::BaseLoop) children.push_back(palisade(p, piece.world, look));
    // Kept in a variable because it is used twice: its entries become direct children of the root,
    // and props() needs the whole list to know where the pools lie.
    const json wet = pools(piece, p, seed);
    for (const json& pool : wet) children.push_back(pool);
    children.push_back(farPlane(p.length, piece.world, look));
    // The names of these markers must match the paths that chunk() writes.
    children.push_back(object("Koniec", p.length, 0));
    children.push_back(object("Srodek", p.length / 2, p.height(p.length / 2)));
    children.push_back(newLevelMarker(200, p.height(200)));
    children.push_back(spawnersJson(placed));
    // Easy and hard pieces get kind 0 or 3 by the parity of the set plus the character code of the
    // name's last digit. Set 0 ending in '0' (code 48) gives 0, ending in '1' gives 3, so
    // neighbours in a set alternate.
    children.push_back(coins(p, piece.kind == PieceKind::Easy || piece.kind == PieceKind::Hard
                                    ? (piece.set + static_cast<int>(piece.name.back())) % 2 * 3
                                    : -1));
    children.push_back(gold(piece, p, seed));
    children.push_back(props(piece, p, seed, wet));
    root["children"] = children;
    return {{"objects", json::array({root})}};
}

}  // namespace

std::vector<Piece> pieces() {
    std::vector<Piece> out;
    // Set 0 has five pieces and the other two have three, so a world gets 11 easy and 11 hard
    // ones, 88 in all. Names must stay unique, as they serve as file names and seeds.
    for (int w = 0; w < 4; ++w)
        for (char difficulty : {'L', 'T'})
            for (int set = 0; set < 3; ++set)
                for (int l = 0; l < (set == 0 ? 5 : 3); ++l)
                    out.push_back({"W" + std::to_string(w) + "_" + difficulty + "_Z" + std::to_string(set) +
                                       "_L" + std::to_string(l),
                                   w, difficulty == 'L' ? PieceKind::Easy : PieceKind::Hard, set});
    // Here the T does not mean hard as it does in the names above; the kind tells them apart.
    out.push_back({"W0_T_0", 0, PieceKind::Tutorial, 0});
    out.push_back({"W0_T_1", 0, PieceKind::Tutorial, 1});
    for (int w = 0; w < 4; ++w) {
        auto names = baseLoopNames(w);
        for (size_t i = 0; i < names.size(); ++i)
            out.push_back({names[i], w, PieceKind::BaseLoop, static_cast<int>(i)});
    }
    return out;
}

std::vector<Castle> castles() {
    std::vector<Castle> out;
    for (int w = 0; w < 4; ++w) {
        auto names = castleNames(w);
        // The last field is true for just one castle, the first of world 0. The count of 3 must
        // match castleNames().
        for (int i = 0; i < 3; ++i) out.push_back({names[static_cast<size_t>(i)], w, i, w == 0 && i == 0});
    }
    return out;
}

std::vector<contenttool::GeneratedFile> allFiles(uint64_t seed) {
    std::vector<contenttool::GeneratedFile> out;
    for (const Piece& p : pieces())
        out.push_back({"scenes/" + p.name + ".json", layout(pieceScene(p, seed))});
    for (const Castle& c : castles()) {
        CastleFiles files = castleFiles(c, seed);
        out.push_back({"Prefab/" + c.name + ".json", layout(files.root)});
        for (auto& d : files.drawings) out.push_back(std::move(d));
    }
    for (auto& f : worldArt()) out.push_back(std::move(f));
    return out;
}

// The suffix gives the look a seed apart from the one pieceScene() uses for the profile and
// spawners.
contenttool::Random lookRandom(uint64_t seed, const std::string& name) {
    return contenttool::Random(seedFor(seed, name + "/look"));
}

json coins(const Profile& p, int powerUpKind) {
    json sets = object("Monety", 0, 0);
    sets["children"] = json::array();
    int n = 0;
    // -1 means no group was placed; real positions start at 400.
    double firstSet = -1;
    for (double x = 400; x <= p.length - 400 && n < 3; x += kStep) {
        const double h = p.height(x);
        // A crest is at least 30 high and no lower than its neighbours one step away. Equal
        // heights pass, so a flat top counts too.
        if (h < 30 || h < p.height(x - kStep) || h < p.height(x + kStep)) continue;
        json set = object("Zestaw" + std::to_string(n++), x, h);
        set["components"] = json::array({{{"type", "CoinKont"}}});
        set["children"] = json::array();
        for (int i = 0; i < 7; ++i) {
            // Seven coins from -150 to 150 around the crest. The parabola puts the middle one 150
            // above it, the next about 143.3, then 123.3, and the outermost 90.
            const double dx = (i - 3) * 50.0;
            json coin = object("Moneta", dx, 90 + 60 * (1 - (dx / 150) * (dx / 150)));
            coin["template"] = "Prefab/Coin";
            set["children"].push_back(coin);
        }
        sets["children"].push_back(set);
        if (firstSet < 0) firstSet = x;
        // Together with the loop's own step this keeps groups more than 500 apart.
        x += 500;
    }
    // A speed token in the first valley after the first group, just over the ground the dragon
    // dives into; and where the piece asks for one, a chance of a power-up package.
    for (double x = firstSet > 0 ? firstSet + 300 : 600; x <= p.length - 300; x += kStep) {
        const double h = p.height(x);
        if (h > p.height(x - kStep) || h > p.height(x + kStep)) continue;
        json token = object("SpeedToken", x, h + 45);
        token["template"] = "Prefab/SpeedToken";
        sets["children"].push_back(token);
        break;
    }
    if (powerUpKind >= 0) {
        const double x = p.length * 0.55;
        json spawner = object("PowerUpSpawner", x, p.height(x) + 140);
        spawner["components"] = json::array({{{"type", "PowerUpSpamSt"}, {"Rodzaj", powerUpKind}}});
        sets["children"].push_back(spawner);
    }
    return sets;
}

// Stores references as paths beginning with `root`, so `root` must be the name of the object that
// carries this component.
json chunk(const std::string& root, const std::vector<Spawner>& spawners, json extra) {
    json t = {{"type", "Teren"},
              {"Koniec", root + "/Koniec"},
              {"Srodek", root + "/Srodek"},
              {"Plan0", root + "/Plan0"},
              {"KoniecPlanu0", root + "/Plan0/KoniecPlanu0"},
              {"WykrNL", root + "/WykrNL"}};
    // The field's name is also the last part of the path, so a spawner object has to be named
    // after its field.
    for (const Spawner& s : spawners) t[s.field] = root + "/Spamery/" + s.field;
    // Applied last, so `extra` can replace a path set above.
    for (auto& [key, v] : extra.items()) t[key] = v;
    return t;
}

json newLevelMarker(double x, double y) {
    json o = object("WykrNL", x, y);
    o["components"] = json::array({{{"type", "Wykr_NewL"}}});
    return o;
}

}  // namespace terraingen
