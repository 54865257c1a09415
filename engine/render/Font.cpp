/*
 * Loads fonts, draws their glyphs into texture pages on demand and lays out wrapped, aligned text
 * as textured quads. Font::load shares one font per path; layout decodes the text, picks a pixel
 * size, and asks the font's Impl for a face of that size and for each glyph, which is rasterised
 * once and then cached. Positions are worked out in pixels of the face and scaled back to world
 * units. A layout points into the font's pages without owning them, so the font must outlive it.
 * The caches have no locks, even though layout is const.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace sky {
namespace {
constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyph pages hold a face's glyphs; a small face takes a small page, so that the many sizes a
// growing or shrinking label passes through cost little to open.
constexpr int kMaxPage = 1024;
// The smallest power of two from 128 that holds 12 pixel sizes across: 20 px needs 240 and gets
// 256, and from 43 px on it is the full 1024.
int pageFor(int px) {
    int page = 128;
    while (page < kMaxPage && page < px * 12) page *= 2;
    return page;
}

// Starts the library once per run. A failure is remembered too, so it is logged once and not tried
// again.
bool ttfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        logError("the text library did not start: ", TTF_GetError());
        return false;
    }();
    return ok;
}

std::filesystem::path contentDir() {
    if (Engine* e = Engine::tryCurrent()) return e->config().contentDir;
    return SKY_CONTENT_DIR;
}

// Layout uses this twice: a line may break after such a character, and without a usable face it is
// taken as a full em wide.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}
}  // namespace

// The rasterised side of a font: its file, the faces opened from it and their glyph pages.
struct Font::Impl {
    struct Glyph {
        bool drawn = false;  // has visible pixels
        int page = 0;
        Rect atlas;       // pixels in the page
        Rect ink;         // the covered pixels in the cell, y down from its top
        int offsetX = 0;  // the cell's left edge from the pen
        int advance = 0;
    };
    // One opened face. The pen is the next free place on the last page; glyphs fill rows from left
    // to right and rowH is the tallest cell in the current row. Earlier pages are never added to.
    struct Sized {
        TTF_Font* ttf = nullptr;
        int height = 0, lineSkip = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
        std::vector<TexturePtr> pages;
        int penX = 0, penY = 0, rowH = 0;
        int page = kMaxPage;  // pixels on a side of its pages
    };
    std::string file;
    // By pixel size and outline width: an outlined face rasterises the rings around the glyphs,
    // each cell grown by the outline on every side.
    std::map<std::pair<int, int>, Sized> sizes;
    bool broken = false;

    // The cache in Font::load can keep fonts alive until the program exits, when the text library
    // may already have shut down; closing a face after that is not allowed.
    ~Impl() {
        for (auto& [s, sz] : sizes)
            if (sz.ttf && TTF_WasInit()) TTF_CloseFont(sz.ttf);
    }

    // Returns nullptr when the face cannot be had. The entry is stored before opening, so a failed
    // size is not tried again, and `broken` stops the other sizes from trying the same file.
    // std::map never moves its entries, so layout can hold the plain and the outlined face
    // together.
    Sized* sized(int px, int outline = 0) {
        auto it = sizes.find({px, outline});
        if (it != sizes.end()) return it->second.ttf ? &it->second : nullptr;
        Sized& s = sizes[{px, outline}];
        if (broken || !ttfReady()) return nullptr;
        s.ttf = TTF_OpenFont(file.c_str(), px);
        if (!s.ttf) {
            logError("cannot open the font ", file, ": ", TTF_GetError());
            broken = true;
            return nullptr;
        }
        if (outline > 0) TTF_SetFontOutline(s.ttf, outline);
        // The cells grow by the outline on both sides, so the page is sized for the grown cell.
        s.page = pageFor(px + 2 * outline);
        s.height = TTF_FontHeight(s.ttf);
        s.lineSkip = TTF_FontLineSkip(s.ttf);
        return &s;
    }

    // The result is cached under the requested character, even when a substitute was drawn.
    // References stay valid as more glyphs are added, since an unordered_map does not move its
    // elements; layout relies on this when it keeps pointers to them.
    const Glyph& glyph(Sized& s, char32_t cp) {
        auto it = s.glyphs.find(cp);
        if (it != s.glyphs.end()) return it->second;
        Glyph g;
        char32_t use = cp;
        // A character the face lacks is shown as U+FFFD, or as a question mark when that is
        // missing as well.
        if (!TTF_GlyphIsProvided32(s.ttf, use)) use = TTF_GlyphIsProvided32(s.ttf, 0xFFFD) ? 0xFFFD : U'?';
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(s.ttf, use, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
        // Only a glyph that reaches left of the pen shifts its cell; otherwise the cell starts at
        // the pen and the bearing is blank space inside it.
        g.offsetX = std::min(0, minx);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(s.ttf, use, white);
        // RGBA32 fixes the byte order as R, G, B, A on every platform, so the coverage is always
        // byte 3.
        SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        // A glyph that failed to render or does not fit a page stays undrawn but keeps its
        // advance, so the text around it does not shift.
        if (surf && surf->w > 0 && surf->h > 0 && surf->w < s.page && surf->h < s.page) {
            Rect ink = Rect::none();
            SDL_LockSurface(surf);
            for (int y = 0; y < surf->h; ++y) {
                const uint8_t* row = static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch;
                for (int x = 0; x < surf->w; ++x)
                    if (row[x * 4 + 3] != 0)
                        ink = ink.including(Rect({static_cast<float>(x), static_cast<float>(y)},
                                                 {static_cast<float>(x + 1), static_cast<float>(y + 1)}));
            }
            if (!ink.empty()) {
                g.ink = ink;
                // The row is tested before the page, because moving to a new row lowers the pen
                // and may be what makes the page overflow. Cells keep a one-pixel gap so that
                // filtering does not pick up a neighbour.
                if (s.pages.empty() || s.penX + surf->w + 1 > s.page) {
                    s.penX = 1;
                    s.penY += s.rowH + 1;
                    s.rowH = 0;
                }
                if (s.pages.empty() || s.penY + surf->h + 1 > s.page) {
                    s.pages.push_back(std::make_shared<Texture>(file + "#glyphs", Image(s.page, s.page)));
                    s.penX = 1;
                    s.penY = 1;
                    s.rowH = 0;
                }
                Image& img = s.pages.back()->modifyImage();
                for (int y = 0; y < surf->h; ++y) {
                    const uint8_t* row = static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch;
                    for (int x = 0; x < surf->w; ++x) {
                        uint8_t* p = &img.rgba[(static_cast<size_t>(s.penY + y) * s.page + s.penX + x) * 4];
                        // White with the coverage in alpha: the page stores shape only and leaves
                        // the colour to whoever draws it.
                        p[0] = p[1] = p[2] = 255;
                        p[3] = row[x * 4 + 3];
                    }
                }
                g.drawn = true;
                g.page = static_cast<int>(s.pages.size()) - 1;
                g.atlas = Rect::fromSize({static_cast<float>(s.penX), static_cast<float>(s.penY)},
                                         {static_cast<float>(surf->w), static_cast<float>(surf->h)});
                s.penX += surf->w + 1;
                s.rowH = std::max(s.rowH, surf->h);
            }
            SDL_UnlockSurface(surf);
        }
        if (surf) SDL_FreeSurface(surf);
        return s.glyphs.emplace(cp, g).first->second;
    }
};

// Defined here, where Impl is complete, because the unique_ptr has to be able to delete it.
Font::~Font() = default;

// Never returns null: a missing path warns and falls back to a system font, and a file that cannot
// be opened only shows up later, when a size is requested. The cache is keyed by the path as asked
// for, so a wrong path warns once and then keeps its fallback.
FontPtr Font::load(std::string_view path) {
    static std::map<std::string, FontPtr, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file;
    if (!path.empty() && path != "Default") {
        std::error_code ec;
        for (const char* ext : {".ttf", ".ttc", ".otf"}) {
            auto f = contentDir() / (std::string(path) + ext);
            if (std::filesystem::is_regular_file(f, ec)) {
                file = f.string();
                break;
            }
        }
        if (file.empty()) logWarning("no font at resource path \"", path, "\"; using the default font");
    }
    if (file.empty()) {
        std::error_code ec;
        file = std::filesystem::is_regular_file(kDefaultFontFile, ec) ? kDefaultFontFile : kFallbackFontFile;
    }
    FontPtr f(new Font());
    f->path_ = std::string(path);
    f->file_ = file;
    f->impl_ = std::make_unique<Impl>();
    f->impl_->file = file;
    cache.emplace(std::string(path), f);
    return f;
}

FontPtr Font::defaultFont() {
    return load("");
}

// Counts over all sizes and outline widths, blank glyphs included.
size_t Font::cachedGlyphs() const {
    size_t n = 0;
    for (auto& [px, s] : impl_->sizes) n += s.glyphs.size();
    return n;
}

// Breaks the text into lines with x measured from each line's start, then places the lines around
// the pivot. Without a usable face it still returns an estimated size and line count, but no
// quads.
TextLayout Font::layout(std::string_view utf8, const TextStyle& style) const {
    TextLayout out;
    std::u32string text = decodeUtf8(utf8);
    // The density is bounded, and an infinite or NaN value counts as 1, so that the rounding below
    // gets a usable number.
    const float density =
        std::isfinite(style.pixelsPerUnit) ? std::clamp(style.pixelsPerUnit, 0.05f, 16.0f) : 1.0f;
    const int px = std::clamp(static_cast<int>(std::lround(style.size * density)), 2, 512);
    // World units per face pixel, taken from the rounded size so that the text keeps its exact
    // height: size 24 at 1.5 pixels per unit opens 36 px with k = 0.667, and size 10.3 at density
    // 1 opens 10 px with k = 1.03.
    const float k = style.size / static_cast<float>(px);
    Impl::Sized* s = impl_->sized(px);
    const float lineH = s ? static_cast<float>(s->height) * k : style.size * 1.2f;
    const float lineStep = (s ? static_cast<float>(s->lineSkip) * k : lineH) * style.lineSpacing;

    struct Placed {
        const Impl::Glyph* g;
        float x;
        char32_t cp;
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };
    // There is always one line, so empty text still has the height of a line and `lines.size() -
    // 1` cannot wrap around.
    std::vector<Line> lines(1);
    auto advanceOf = [&](char32_t cp) -> float {
        // A soft hyphen takes no width; it only marks a place where the line may break.
        if (cp == 0xAD) return 0;
        if (!s) return style.size * (isCjk(cp) ? 1.0f : 0.55f);
        return static_cast<float>(impl_->glyph(*s, cp).advance) * k;
    };
    size_t breakAt = 0;  // glyph index in the current line after which it may break; 0: none
    char32_t prev = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            lines.emplace_back();
            breakAt = 0;
            prev = 0;
            continue;
        }
        Line* line = &lines.back();
        float kern =
            (s && prev) ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(s->ttf, prev, cp)) * k : 0;
        float adv = advanceOf(cp);
        // Spaces never start a wrap and may hang past the limit. A glyph wider than the limit
        // stays alone on its line, since an empty line is not wrapped.
        if (style.maxWidth > 0 && line->width + kern + adv > style.maxWidth && !line->glyphs.empty() &&
            cp != U' ') {
            // Wrap: at the last break chance, or before this glyph when there is none.
            Line next;
            // With advances of 10, no kerning and a limit of 45, "ab cd" overflows at d: the cut
            // is at index 3, c moves from x 30 to 0 on the next line, and d follows at 10. The old
            // line is cut to 30, then to 20 as its space is trimmed.
            size_t cut = breakAt ? breakAt : line->glyphs.size();
            float shift = cut < line->glyphs.size() ? line->glyphs[cut].x : line->width;
            for (size_t j = cut; j < line->glyphs.size(); ++j) {
                Placed p = line->glyphs[j];
                p.x -= shift;
                next.glyphs.push_back(p);
            }
            next.width = line->width - shift;
            line->glyphs.resize(cut);
            line->width = shift;
            // Spaces at the break are dropped, or centred and right-aligned lines would sit too
            // far left.
            while (!line->glyphs.empty() && line->glyphs.back().cp == U' ') {
                line->width = line->glyphs.back().x;
                line->glyphs.pop_back();
            }
            lines.push_back(std::move(next));
            // The push may reallocate `lines`, so the old pointer must not be used again.
            line = &lines.back();
            breakAt = 0;
            kern = 0;
        }
        Placed p{s && cp != 0xAD ? &impl_->glyph(*s, cp) : nullptr, line->width + kern, cp};
        line->glyphs.push_back(p);
        line->width += kern + adv;
        // Set after the glyph is added, so the break comes behind it and the space or character
        // stays on the upper line.
        if (cp == U' ' || cp == 0xAD || isCjk(cp)) breakAt = line->glyphs.size();
        prev = cp;
    }
    // The rings come from the outlined face of the same size; its cells are the plain cells grown by
    // the outline's whole pixels on every side.
    const int ringPx =
        style.outline > 0 ? std::clamp(static_cast<int>(std::lround(style.outline / k)), 1, 64) : 0;
    // For an outline of 2 units with k = 0.667 this is the face with a 3 px ring; ringUnits turns
    // the rounded width back into world units.
    Impl::Sized* ring = s && ringPx > 0 ? impl_->sized(px, ringPx) : nullptr;
    const float ringUnits = static_cast<float>(ringPx) * k;
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    // The first line counts its full height and each further line one step: three lines of height
    // 20 and step 24 make 68.
    float h = lineH + lineStep * static_cast<float>(lines.size() - 1);
    out.size = {w, h};
    out.lines = static_cast<int>(lines.size());
    // World y runs up. Pivot (0.5, 0.5) centres the block on the origin; pivot y of 1 puts its top
    // there, with the text hanging below.
    const float left = -style.pivot.x * w, top = (1 - style.pivot.y) * h;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x0 = left;
        if (style.align == TextAlign::Center)
            x0 += (w - l.width) * 0.5f;
        else if (style.align == TextAlign::Right)
            x0 += w - l.width;
        float lineTop = top - lineStep * static_cast<float>(li);
        for (auto& p : l.glyphs) {
            // Spaces and soft hyphens have done their work in the positions and make no quad.
            if (!p.g || !p.g->drawn) continue;
            const Texture* page = s->pages[p.g->page].get();
            Vec2 sz = p.g->atlas.size() * k;
            float x = x0 + p.x + static_cast<float>(p.g->offsetX) * k;
            GlyphQuad q;
            q.rect = Rect({x, lineTop - sz.y}, {x + sz.x, lineTop});
            q.uvMin = p.g->atlas.min / static_cast<float>(s->page);
            q.uvMax = p.g->atlas.max / static_cast<float>(s->page);
            q.texture = page;
            out.quads.push_back(q);
            ++out.glyphs;
            // A cell's pixels run down from its top-left corner at (left, top).
            auto inkOf = [k](const Impl::Glyph& gl, float left, float top) {
                // Ink is stored y down within the cell, so its max.y becomes the lower edge in the
                // world.
                return Rect({left + gl.ink.min.x * k, top - gl.ink.max.y * k},
                            {left + gl.ink.max.x * k, top - gl.ink.min.y * k});
            };
            const Impl::Glyph* rg = ring ? &impl_->glyph(*ring, p.cp) : nullptr;
            // When the ring could not be drawn the plain glyph still counts towards the ink
            // bounds.
            if (!rg || !rg->drawn) {
                out.ink = out.ink.including(inkOf(*p.g, x, lineTop));
                continue;
            }
            // The outlined cell is larger by the ring on every side, so it starts that much
            // further left and higher to keep both glyphs aligned.
            const float rx = x - ringUnits, rtop = lineTop + ringUnits;
            GlyphQuad r;
            r.rect = Rect::fromSize({rx, rtop - rg->atlas.height() * k}, rg->atlas.size() * k);
            r.uvMin = rg->atlas.min / static_cast<float>(ring->page);
            r.uvMax = rg->atlas.max / static_cast<float>(ring->page);
            r.texture = ring->pages[rg->page].get();
            out.outlineQuads.push_back(r);
            out.ink = out.ink.including(inkOf(*rg, rx, rtop));
        }
    }
    return out;
}

// Null in the data means no font, while an empty string means the default one. The font is loaded
// while the field is compiled, so every object set from it shares the same font.
detail::Setter<FontPtr> FieldCodec<FontPtr>::compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::assign(FontPtr());
    if (!j.is_string()) return ctx.error("expected a font path (\"\" for the default font)"), nullptr;
    return detail::assign(Font::load(j.get<std::string>()));
}

// Replaces {0}, {1} and so on: "{0}/{1}" with 3 and 5 gives "3/5". Doubled braces print one brace.
// A placeholder that is malformed or has no argument stays in the text as written.
std::string formatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = format.find('}', i);
            size_t n = 0;
            bool digits = close != std::string_view::npos && close > i + 1;
            for (size_t j = i + 1; digits && j < close; ++j) {
                // Stopping once n passes 1000 keeps a long run of digits from overflowing.
                if (format[j] < '0' || format[j] > '9' || n > 1000)
                    digits = false;
                else
                    n = n * 10 + static_cast<size_t>(format[j] - '0');
            }
            if (digits && n < args.size()) {
                out += args[n];
                // Continues behind the closing brace, so braces inside an argument are not
                // expanded again.
                i = close;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Never fails: each byte that does not begin a valid sequence becomes U+FFFD and decoding resumes
// at the next byte. A text cut off after E2 82 therefore yields two replacement characters.
std::u32string decodeUtf8(std::string_view t) {
    std::u32string out;
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or an invalid lead.
        // For E4 BD A0 the length is 3, and the bits 4, 3D and 20 join to U+4F60.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= t.size();
        for (int j = 1; ok && j < len; ++j) {
            unsigned char cc = static_cast<unsigned char>(t[i + static_cast<size_t>(j)]);
            if ((cc >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are refused too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace sky
