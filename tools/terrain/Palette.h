// The look of each world: the colours of its ground, far hills and castles.
#pragma once

namespace terraingen {

struct Rgba {
    double r, g, b, a = 1;
};

struct Palette {
    Rgba grass;        // the surface band
    Rgba soil;         // ground near the surface
    Rgba deepSoil;     // ground at depth
    Rgba stone;        // stones in the ground
    Rgba farHills;     // far hills
    Rgba farHillTops;  // far hills at their tops
    Rgba wall;         // castle walls
    Rgba roof;         // castle roofs
    Rgba dark;         // openings
    Rgba banner;       // banners and the logo
};

// World 0 meadows, 1 autumn steppe, 2 snow, 3 scorched volcanic land.
Palette palette(int world);

}  // namespace terraingen
