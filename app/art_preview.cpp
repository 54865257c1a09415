// art_preview: rasterises an SVG drawing as the game does and writes it as a PNG, over a chequer
// so that transparency and anti-aliased edges show. For drawing content without starting the game.
//   art_preview IN.svg OUT.png [SCALE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Texture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_preview IN.svg OUT.png [SCALE]\n");
        return 2;
    }
    const float scale = argc > 3 ? std::strtof(argv[3], nullptr) : 1.0f;
    sky::Image art = sky::Image::loadSvg(argv[1], scale > 0 ? scale : 1.0f);
    if (art.empty()) return 1;
    sky::Image out(art.width, art.height);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const float check = ((x / 8 + y / 8) % 2) ? 0.8f : 0.6f;
            sky::Color c = art.pixel(x, y);
            out.setPixel(x, y,
                         {c.r * c.a + check * (1 - c.a), c.g * c.a + check * (1 - c.a),
                          c.b * c.a + check * (1 - c.a), 1});
        }
    return out.savePng(argv[2]) ? 0 : 1;
}
