// The drawings of the worlds (SVG text in the house style of docs/art.md, in each world's palette)
// that the pieces and castles place as sprites: stones, roots and fossils in the ground, the castle's
// window, its smashed window and its sign, and the stakes of an enemy base's palisade. Each is drawn
// in world units around the point its sprite stands on, so the generator knows its size.
#pragma once

#include <string>
#include <vector>

#include "tools/ContentTool.h"
#include "tools/terrain/Svg.h"

namespace terraingen {

constexpr int kStoneShapes = 4;
constexpr int kRootShapes = 2;
constexpr int kFossilShapes = 2;
constexpr int kStakeShapes = 2;
constexpr double kStakeSink = 34;  // how far a palisade section reaches below the ground it stands on

// The resource path of a world's drawing: "art/world/W0/Stone0" is content/art/world/W0/Stone0.svg.
std::string artPath(int world, const std::string& name);

// Centred on the origin.
Svg stone(int world, int shape);
Svg fossil(int world, int shape);
// Its top at the origin, hanging down.
Svg root(int world, int shape);
// Centred on the window's middle: the dark opening (70 x 96) in a stone frame.
Svg window(int world);
// Centred on the window's middle: the hole the dragon leaves.
Svg breach(int world);
// Centred: the castle's sign, 170 x 64.
Svg sign(int world);
// Its bottom-left at (0, -kStakeSink), the ground at y 0: one section of palisade.
Svg stakes(int world, int shape);
// The grass band's texture, tiled along the top of the ground: kGrassTile long and kGrassWidth
// deep, its top row at the surface, ragged at the bottom where the soil shows through. In the snow
// a crust of snow, in the volcanic land a scorched crust.
constexpr double kGrassTile = 64;
constexpr double kGrassWidth = 16;
Svg grassBand(int world);
// What stands up from the surface along the band: tufts of grass, dry stalks, lumps of snow or
// shards of crust, kTuftHeight high over a solid foot of kTuftFoot that lies over the band's top.
constexpr double kTuftHeight = 8;
constexpr double kTuftFoot = 2;
Svg grassTufts(int world);
// Whether a world's ground holds roots (the snow and the scorched land do not).
bool hasRoots(int world);

// Every drawing of every world.
std::vector<contenttool::GeneratedFile> worldArt();

}  // namespace terraingen
