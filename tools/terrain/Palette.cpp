/*
 * Turns packed hex numbers into colours with channels from 0 to 1, derives tones from them and
 * holds the colour table of each world. palette() builds its table through hex() on each call, and
 * svgColor() goes the other way, back to bytes. No state is kept between calls.
 */
#include "tools/terrain/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace terraingen {

// 0xff8000 gives red 1, green 128/255 (about 0.502) and blue 0. Alpha keeps its default of 1, and
// bits above the lowest 24 are ignored.
Rgba hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

std::string svgColor(Rgba c) {
    // Clamping holds each channel to two hex digits, so the text and its terminator exactly fill
    // `out`. 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values beyond them overshoot.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Blue keeps the largest share, which cools the tone: a grey of 0.5 becomes 0.36, 0.375, 0.42.
Rgba shadeOf(Rgba c) {
    return {c.r * 0.72, c.g * 0.75, std::min(1.0, c.b * 0.8 + 0.02), c.a};
}

// White takes the alpha of `c`, so the mix leaves transparency unchanged.
Rgba lightOf(Rgba c) {
    return mix(c, {1, 1, 1, c.a}, 0.3);
}

Rgba inkOf(Rgba c) {
    return {c.r * 0.3, c.g * 0.3, c.b * 0.32, c.a};
}

// Values match the fields of Palette by position, and swapping two plain colours still compiles,
// so keep the order of the struct.
Palette palette(int world) {
    switch (world) {
        case 1:
            return {{hex(0xedc76b), hex(0xc99a45), hex(0xf8e3a0)},
                    {hex(0xcc8c4d), hex(0x9c6434), hex(0xe0a86e)},
                    hex(0x734526),
                    hex(0x9e7d5c),
                    hex(0xd9a87a),
                    hex(0xf2d19e),
                    hex(0xdbc799),
                    hex(0x4073b3),
                    hex(0xf7d9a0),
                    hex(0x2e1f1a),
                    hex(0x3d8a6b),
                    hex(0x8a5a34)};
        case 2:
            return {{hex(0xf4f8ff), hex(0xc9d6ea), hex(0xffffff)},
                    {hex(0x8c9eb8), hex(0x65768f), hex(0xaebdd2)},
                    hex(0x404c66),
                    hex(0xb3bfd1),
                    hex(0xbfd1eb),
                    hex(0xe6f0ff),
                    hex(0xb8c2d6),
                    hex(0x4d598c),
                    hex(0xe0ebf5),
                    hex(0x1f2433),
                    hex(0xe0a030),
                    hex(0x6b5646)};
        case 3:
            return {{hex(0x8c2a1a), hex(0x5e1a12), hex(0xd2542a)},
                    {hex(0x4d3333), hex(0x331f22), hex(0x6e4a44)},
                    hex(0x1f1417),
                    hex(0xd95a1a),
                    hex(0x59383f),
                    hex(0x804d47),
                    hex(0x595257),
                    hex(0x991f14),
                    hex(0xa6402a),
                    hex(0x140c0e),
                    hex(0xf2a33a),
                    hex(0x4a3430)};
        // World 0, and also any number without a case above.
        default:
            return {{hex(0x5cb845), hex(0x3f8f32), hex(0x8fdc6a)},
                    {hex(0x8c6139), hex(0x6b4528), hex(0xa77a4e)},
                    hex(0x472e1c),
                    hex(0x736659),
                    hex(0x85b39e),
                    hex(0xb3d6c2),
                    hex(0xc7bfad),
                    hex(0xb34038),
                    hex(0xa8d4f2),
                    hex(0x241a1c),
                    hex(0x3f6fc0),
                    hex(0x8a5a34)};
    }
}

}  // namespace terraingen
