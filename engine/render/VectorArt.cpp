#include "engine/render/VectorArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

#include "engine/core/Log.h"

namespace sky {
namespace {

// One SVG file as read: its text and the world size it declares.
struct Source {
    std::string name;
    std::string text;
    Vec2 size;
};

struct State {
    float scale = 1;
};
State& state() {
    static State s;
    return s;
}

// The value of attribute `name` of the tag `tag` (its text from "<svg" to ">"), or empty.
std::string attribute(const std::string& tag, const char* name) {
    const std::regex re(std::string(R"((?:^|\s))") + name + R"(\s*=\s*["']([^"']*)["'])");
    std::smatch m;
    return std::regex_search(tag, m, re) ? m[1].str() : std::string();
}

// A length in user units: a plain number or px; nullopt for other units and for nonsense.
std::optional<float> userUnits(const std::string& s) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string rest(end);
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t") + 1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    return v;
}

// The size the root element declares: width and height, else the viewBox's.
std::optional<Vec2> declaredSize(const std::string& text) {
    static const std::regex root(R"(<svg[\s>])");
    std::smatch m;
    if (!std::regex_search(text, m, root)) return std::nullopt;
    const size_t from = static_cast<size_t>(m.position(0));
    const size_t to = text.find('>', from);
    if (to == std::string::npos) return std::nullopt;
    const std::string tag = text.substr(from, to - from);
    auto w = userUnits(attribute(tag, "width")), h = userUnits(attribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    std::string box = attribute(tag, "viewBox");
    for (char& c : box)
        if (c == ',') c = ' ';
    float v[4];
    if (std::sscanf(box.c_str(), "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) == 4 && v[2] > 0 && v[3] > 0 &&
        std::isfinite(v[2]) && std::isfinite(v[3]))
        return Vec2{v[2], v[3]};
    return std::nullopt;
}

// Copies an RGBA surface into an image; frees the surface.
Image takeSurface(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

// The drawing rasterised w x h pixels (0, 0: its natural size), anti-aliased; empty when it cannot.
Image rasterise(const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return {};
    if (s->w <= 0 || s->h <= 0 || s->w > 16384 || s->h > 16384) {
        SDL_FreeSurface(s);
        return {};
    }
    return takeSurface(s);
}

// Reads and checks an SVG file; nullopt (logged) when it is not a drawing this game can use.
std::optional<Source> readSource(const std::filesystem::path& file, std::string_view name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("cannot read the drawing ", file.string());
        return std::nullopt;
    }
    Source src{std::string(name), std::string(std::istreambuf_iterator<char>(in), {}), {}};
    // A one-pixel raster proves the file parses; a drawing with no readable size takes its natural one.
    if (rasterise(src.text, 1, 1).empty()) {
        logError("the drawing ", file.string(), " is not a usable SVG: ", IMG_GetError());
        return std::nullopt;
    }
    if (auto size = declaredSize(src.text)) {
        src.size = *size;
    } else {
        Image natural = rasterise(src.text, 0, 0);
        if (natural.empty()) {
            logError("the drawing ", file.string(), " declares no size");
            return std::nullopt;
        }
        src.size = {static_cast<float>(natural.width), static_cast<float>(natural.height)};
    }
    return src;
}

// The raster of a source at `scale` pixels per world unit, kept within `maxSide` pixels.
Image rasteriseAt(const Source& src, float scale, int maxSide = VectorArt::kMaxTexture) {
    const float fit = static_cast<float>(maxSide) / std::max(src.size.x, src.size.y);
    scale = std::min(scale, fit);
    const int w = std::max(1, static_cast<int>(std::lround(src.size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(src.size.y * scale)));
    Image img = rasterise(src.text, w, h);
    if (img.empty()) logError("cannot rasterise the drawing ", src.name, ": ", IMG_GetError());
    return img;
}
}  // namespace

float VectorArt::scale() {
    return state().scale;
}

TexturePtr VectorArt::loadTexture(const std::filesystem::path& file, std::string_view name) {
    auto src = readSource(file, name);
    if (!src) return nullptr;
    Image img = rasteriseAt(*src, scale());
    if (img.empty()) return nullptr;
    auto t = std::make_shared<Texture>(std::string(name), std::move(img));
    t->artSize_ = src->size;
    return t;
}

Image Image::loadSvg(const std::string& path, float scale) {
    auto src = readSource(path, path);
    if (!src) return {};
    return rasteriseAt(*src, scale, 16384);
}

}  // namespace sky
