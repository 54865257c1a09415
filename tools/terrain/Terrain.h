// The terrain content generator: every terrain piece the level sequencer's tables name (the easy and
// hard sets of the four worlds, the tutorial pieces, the base loops) as scenes, and the twelve
// castles as templates. Each piece is a chunk (`Teren`) with a hilly ground surface (a one-sided edge
// chain on layer 8 over a filled body that also answers the dragon's underground test, closed below
// by bedrock on layer 9 that no dive passes), its end and middle markers, a far-plane strip, a pass
// marker, spawners for its spawn plan and coin markers, in the colours of its world.
//
// Everything is drawn from the generators' own random numbers seeded from the seed and the piece's
// name, so one seed gives the same files on every machine; the committed content is seed 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/ContentTool.h"

namespace terraingen {

enum class PieceKind { Easy, Hard, Tutorial, BaseLoop };

// One terrain scene.
struct Piece {
    std::string name;
    int world = 0;
    PieceKind kind = PieceKind::Easy;
    int set = 0;  // set of an easy or hard piece; variant of the others
};

// One castle template.
struct Castle {
    std::string name;
    int world = 0;
    int number = 0;  // 0 to 2 within the world
    bool intro = false;
};

// Every piece and every castle the game's tables name.
std::vector<Piece> pieces();
std::vector<Castle> castles();

// Every generated file: the scenes (scenes/<name>.json) and the castles (Prefab/<name>.json).
std::vector<contenttool::GeneratedFile> allFiles(uint64_t seed);

}  // namespace terraingen
