// Vector art: the SVG drawings of content, rasterised into textures for the screen.
//
// Size. An SVG's declared width and height (plain numbers or px; without them, its viewBox's width
// and height) are WORLD UNITS. "art/dragon/Head" (content/art/dragon/Head.svg) declaring
// width="120" height="80" is drawn 120 x 80 world units large by a SpriteRenderer of size {0, 0},
// whatever pixels it was rasterised to: the raster's pixels per world unit are the sprite's
// pixelsPerUnit and the texture's pixelsPerUnit().
//
// Scale. Drawings are rasterised at scale() pixels per world unit, the same for every drawing. The
// render module sets it from the world camera (Camera::main) at its normal zoom: the window's pixel
// height (1280x720 in headless runs, so screenshots match windowed play) over the height the camera
// shows at the orthographic size it started with, times kMargin for the follow camera's zooming in.
// A drawing too large for kMaxTexture pixels at that scale is rasterised smaller (still drawn at its
// world size).
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace sky {

class VectorArt {
public:
    static constexpr float kMargin = 1.25f;   // raster pixels per screen pixel at the normal zoom
    static constexpr float kMaxScale = 16;    // pixels per world unit, at most
    static constexpr int kMaxTexture = 2048;  // pixels on a side, at most

    // Pixels per world unit that drawings are rasterised at (1 until the screen sets it).
    static float scale();

    // The texture of the SVG file `file`, known by resource path `name`, rasterised at scale();
    // nullptr when the file is not a usable SVG (logged by the caller's first load).
    static TexturePtr loadTexture(const std::filesystem::path& file, std::string_view name);
};

}  // namespace sky
