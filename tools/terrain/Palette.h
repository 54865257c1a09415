// The look of each world: the colours of its ground, far hills and buildings, as the house style
// (docs/art.md) gives them, and the tones every drawing takes from a base colour.
#pragma once

#include <cstdint>
#include <string>

namespace terraingen {

struct Rgba {
    double r, g, b, a = 1;
};

// A colour written as 0xRRGGBB.
Rgba hex(uint32_t rgb);
// `c` as "#rrggbb", for SVG.
std::string svgColor(Rgba c);
Rgba mix(Rgba a, Rgba b, double t);
// The house style's tones of a base colour: the shade (about 25% darker, a little cooler), the
// highlight (about 30% lighter) and the outline (the darkest tone of the same hue).
Rgba shadeOf(Rgba c);
Rgba lightOf(Rgba c);
Rgba inkOf(Rgba c);

// Base, shade and highlight of one surface.
struct Tones {
    Rgba base, shade, light;
};

struct Palette {
    Tones grass;       // the surface band
    Tones soil;        // ground near the surface
    Rgba deepSoil;     // ground at depth
    Rgba stone;        // stones in the ground (embers in the volcanic land)
    Rgba farHills;     // far hills at their foot
    Rgba farHillTops;  // far hills at their tops
    Rgba wall;         // castle walls
    Rgba roof;         // castle roofs
    Rgba skyHorizon;   // the sky at the horizon, which the farthest hills fade into
    Rgba dark;         // openings
    Rgba banner;       // banners and the sign; never the enemy's red
    Rgba wood;         // stakes, masts and doors
};

// World 0 meadows, 1 autumn steppe, 2 snow, 3 scorched volcanic land.
Palette palette(int world);

// The common ink where hues meet.
constexpr uint32_t kInk = 0x2a1a1f;

}  // namespace terraingen
