// The parts a piece or a castle is made of, shared by the files that build them.
#pragma once

#include <vector>

#include "tools/ContentTool.h"
#include "tools/Random.h"
#include "tools/terrain/Json.h"
#include "tools/terrain/Profile.h"

namespace terraingen {

// The ground: the surface chain (solid from above, passable from below), the body under it, a
// trigger that the dragon's underground test finds, and the bedrock that closes it below; drawn as
// bands of soil darkening with depth under a grass band, with stones, fossils and roots in it.
// Everything only seen is drawn from `look`, a sequence of its own, so that a change of the look
// never moves what the game plays on.
json ground(const Profile& p, int world, contenttool::Random& look);

// The water pool or the lava of a piece, when it has one, as objects of the piece's root.
json pools(const Piece& piece, const Profile& p, uint64_t seed);

// What is drawn reaches this far past the piece's ends, so that the next piece's drawing overlaps
// it and no soft edge shows a seam at the joint. The colliders end exactly at the ends.
constexpr double kJoinOverlap = 6;

// The far-plane strip: two layers of distant hills as long as the piece, with its end marker;
// `lead` is how far it reaches back before the piece's start.
json farPlane(double length, int world, contenttool::Random& look, double lead = kJoinOverlap);

// The palisade of an enemy base: sections of stakes along the ground, behind it.
json palisade(const Profile& p, int world, contenttool::Random& look);

// The sequence the look of a piece or castle is drawn from.
contenttool::Random lookRandom(uint64_t seed, const std::string& name);

// The coins of a piece: groups of coins over the crests along the arc of a leap, a speed token over
// a valley, and a power-up spawner of `powerUpKind` (0 magnet, 3 healing; -1 none).
json coins(const Profile& p, int powerUpKind = -1);

// The gold veins of an easy or hard piece: none, one or two places on the ground that throw a gold
// nugget out as the dragon comes near.
json gold(const Piece& piece, const Profile& p, uint64_t seed);

// The breakable props of an easy or hard piece: one or two rocks on the ground, a cottage in a
// hard piece, runs of fences, trees, sometimes a watchtower (in the snow world often a frozen tower),
// spikes and mines in the ground (past the first level), and in some hard pieces a boulder on a crest.
// Nothing but the rocks and cottage stands where `wet`, the piece's pools, lie.
json props(const Piece& piece, const Profile& p, uint64_t seed, const json& wet);

// One spawner of a piece: the chunk's field that names it and where it stands.
struct Spawner {
    const char* field;
    double x, y;
};

// The spawners of a piece: which enemies it can bring is part of its character.
std::vector<Spawner> spawners(const Piece& piece, const Profile& p, contenttool::Random& random);
json spawnersJson(const std::vector<Spawner>& spawners);

// The chunk component of the object at `root`: its markers, the spawners present, and `extra`.
json chunk(const std::string& root, const std::vector<Spawner>& spawners, json extra);

// The pass marker (`Wykr_NewL`) of a piece.
json newLevelMarker(double x, double y);

// A castle template (its root object) and the drawings of its walls and towers.
struct CastleFiles {
    json root;
    std::vector<contenttool::GeneratedFile> drawings;
};
CastleFiles castleFiles(const Castle& castle, uint64_t seed);

}  // namespace terraingen
