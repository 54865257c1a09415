// Vector art: the SVG drawings of content, rasterised into textures for the screen.
//
// Size. An SVG's declared width and height (plain numbers or px; without them, its viewBox's width
// and height; a drawing that declares neither is not used) are WORLD UNITS. "art/dragon/Head"
// (content/art/dragon/Head.svg) declaring width="120" height="80" is drawn 120 x 80 world units large by a
// SpriteRenderer of size {0, 0}, whatever pixels it was rasterised to: the raster's pixels per world unit are
// the sprite's pixelsPerUnit and the texture's pixelsPerUnit().
//
// Scale. Every drawing is rasterised at scale() pixels per world unit. The render module sets it
// each frame (fitScreen) from the world camera, Camera::main(), at its normal zoom: the pixels of
// the window's height (the fixed 1280x720 picture in headless runs, so that screenshots match
// windowed play; a camera's viewport counts) over the world height that camera shows at
// Camera::normalSize(), the orthographic size it started with, times kMargin for the follow
// camera's zooming in. The drawings are rasterised again only when that asks for more than
// kRedrawRatio times the scale they have, or less than its inverse (a window resized or moved to
// a screen of other density); renderers pick up the new pixels and sizes at their next draw. A
// drawing too large for kMaxTexture pixels at the scale is rasterised smaller, still drawn at its
// world size.
//
// Atlas. Sprites of drawings (Sprite::load) share atlas pages: kPageSize pixels wide and as high as
// they need (up to kPageSize), packed in shelves with kGutter transparent pixels around each
// drawing, so that sprites of many files go to the renderer in one draw call. A sprite's texture is
// its page and its rect the drawing's place in it; both are set when the drawing is first drawn
// (the render module calls prepare() before each picture) and move when it is rasterised again.
// Textures of drawings (Texture::load, for materials and tiled bands) stand alone, so that their
// edges clamp and tile cleanly.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace sky {

class VectorArt {
public:
    static constexpr float kMargin = 1.25f;
    static constexpr float kRedrawRatio = 1.25f;
    static constexpr float kMinScale = 0.05f, kMaxScale = 16;  // pixels per world unit
    static constexpr int kMaxTexture = 2048;                   // pixels on a side, at most
    static constexpr int kPageSize = 2048, kGutter = 2;

    // Pixels per world unit that drawings are rasterised at (1 until the screen first sets it).
    static float scale();
    // Takes the screen's pixels per world unit at the normal zoom; sets the scale (that times
    // kMargin) the first time after resetScale() and when it moved past kRedrawRatio. True when the
    // drawings are to be rasterised again.
    static bool fitScreen(float screenPixelsPerUnit);
    // Rasterises what waits for it: sprites loaded since the last call, every sprite after a change
    // of scale. Cheap when nothing waits.
    static void prepare();
    // The next fitScreen takes its scale whatever it is (a new engine starts).
    static void resetScale();

    // The atlas pages made so far.
    static const std::vector<TexturePtr>& pages();
    // How many times a drawing has been rasterised since the program started (for tests).
    static int rasterisations();

    // The texture of the SVG file `file`, known by resource path `name`, rasterised at scale();
    // nullptr (logged) when the file is not a usable SVG.
    static TexturePtr loadTexture(const std::filesystem::path& file, std::string_view name);
    // A sprite of that drawing in the atlas, named `spec` ("Path" or "Path#x,y,w,h"): the whole
    // drawing, or `part` of it (world units from its top-left corner); one per file and part.
    // nullptr (logged) when the file is not usable.
    static SpritePtr loadSprite(const std::filesystem::path& file, std::string_view spec, const Rect* part);
    // Forgets every drawing (renderers keep what they hold, no longer rasterised again).
    static void clear();
};

}  // namespace sky
