// Fonts and text layout on SDL2_ttf. The default font is the CJK-capable WenQuanYi Micro Hei, so the
// Simplified Chinese text table renders without tofu. Glyphs are rasterised once per font and pixel
// size into atlas textures (the glyph cache) and laid out as textured quads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Register.h"
#include "engine/core/Value.h"
#include "engine/render/Geometry.h"

namespace sky {

class Texture;
class DrawList;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 32;  // the font's size in world units (pixels on a 1:1 camera)
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    Vec2 pivot{0.5f, 0.5f};  // where the text block sits on its origin, (0, 0) its bottom-left
    float lineSpacing = 1;   // times the font's line height
    float maxWidth = 0;      // wrap lines wider than this (0: no wrapping)
    float outline = 0;       // a ring this many world units wide around every glyph (0: none)
    // Screen pixels per world unit where the text is drawn: glyphs are rasterised at that density, so
    // text stays sharp on a large screen. Sizes and positions stay in world units.
    float pixelsPerUnit = 1;
};

struct GlyphQuad {
    Rect rect;  // local units, y up
    Vec2 uvMin, uvMax;
    const Texture* texture;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    // The rings around the glyphs, one per quad, when the style asks for an outline: drawn first, so
    // that a neighbour's ring never covers a glyph.
    std::vector<GlyphQuad> outlineQuads;
    Vec2 size;  // the block's width and height
    // What the glyphs cover (outlines included), in the same space as the quads; none without glyphs.
    // Icons line up on it: the block's own box keeps room for accents and descenders.
    Rect ink = Rect::none();
    int lines = 0;
    int glyphs = 0;  // drawn glyphs (blanks excluded)
};

class Font {
public:
    ~Font();
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

    // A font by resource path (content/<path>.ttf, .ttc or .otf); "" or "Default" is the CJK font.
    // A missing file falls back to the default font with one log line.
    static std::shared_ptr<Font> load(std::string_view path);
    static std::shared_ptr<Font> defaultFont();

    // Lays out UTF-8 text; invalid bytes show as U+FFFD, U+00AD (soft hyphen) is invisible.
    TextLayout layout(std::string_view utf8, const TextStyle& style) const;
    // The glyph cache's size: distinct glyphs rasterised so far.
    size_t cachedGlyphs() const;

    struct Impl;

private:
    Font() = default;
    std::string path_, file_;
    std::unique_ptr<Impl> impl_;
};
using FontPtr = std::shared_ptr<Font>;

template <>
struct FieldCodec<FontPtr> {
    static detail::Setter<FontPtr> compile(const nlohmann::json& j, LoadContext& ctx);
};

// Fills "{0}", "{1}", ... with the arguments ("{{" and "}}" are literal braces); a placeholder with no
// argument stays as written.
std::string formatText(std::string_view format, const std::vector<std::string>& args);
template <class... A>
std::string formatText(std::string_view format, const A&... args) {
    return formatText(format, std::vector<std::string>{detail::concat(args)...});
}

// Decodes UTF-8 into code points; invalid sequences give U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace sky
