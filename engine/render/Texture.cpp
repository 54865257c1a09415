/*
 * Resolves resource paths to shared textures and sprites and keeps the process-wide caches behind
 * them. A texture lookup tries generated textures, then files already loaded, then the disk, where
 * a PNG is decoded through SDL_image and an SVG goes to VectorArt. Sprites cut from an SVG take
 * their own route into VectorArt's atlas, while the others point straight at a cached texture. The
 * codecs at the end turn JSON values into setters through the same lookups, so they share the
 * caches and the record of files that failed.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/VectorArt.h"

namespace sky {
namespace {
// Clamping keeps the cast in range and adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1 gives 255.5, cut to 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(math::clamp01(v) * 255.0f + 0.5f);
}

// Asked anew on each file lookup, so the running engine's setting applies as soon as there is one;
// the built-in directory serves code that runs without an engine.
std::filesystem::path contentDir() {
    if (Engine* e = Engine::tryCurrent()) return e->config().contentDir;
    return SKY_CONTENT_DIR;
}

// The transparent std::less<> lets the string-keyed containers be searched with a string_view
// without building a string. clearCache() empties everything here except `generated`, whose
// textures have no file to be read from again.
struct TextureCache {
    std::map<std::string, TexturePtr, std::less<>> files;
    std::map<std::string, TexturePtr, std::less<>> generated;
    std::set<std::string, std::less<>> missingLogged;
    std::set<std::filesystem::path>
        unusable;  // picture files that failed once (logged then) and are not read again
};
TextureCache& cache() {
    static TextureCache c;
    return c;
}

// Runs its body once per process, so an entry lost from `generated` would not come back. Every
// function that reads or writes `generated` calls this first.
void registerBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& g = cache().generated;
    g["Builtin/White"] = std::make_shared<Texture>("Builtin/White", Image(4, 4, Color::white()));
    g["Builtin/Circle"] = Texture::generate("Builtin/Circle", 64, 64, [](float u, float v) {
        float d = Vec2::distance({u, v}, {0.5f, 0.5f}) * 64;  // pixels from the centre
        // Opaque up to 31 pixels from the centre, then a one-pixel ramp to nothing at 32, which
        // smooths the rim: at 31.5 the alpha is 0.5.
        return Color{1, 1, 1, math::clamp01(32 - d)};
    });
    g["Builtin/SoftCircle"] = Texture::generate("Builtin/SoftCircle", 64, 64, [](float u, float v) {
        float d = Vec2::distance({u, v}, {0.5f, 0.5f}) * 2;
        float a = math::clamp01(1 - d);
        // Squaring makes the fade steeper near the middle and gentle at the rim: halfway out, a is
        // 0.5 and the alpha 0.25.
        return Color{1, 1, 1, a * a};
    });
}

// The picture file of a resource path: its PNG, else its SVG; empty when there is neither.
std::filesystem::path fileFor(std::string_view path) {
    // With an error code, is_regular_file reports an unreadable path as false instead of throwing.
    std::error_code ec;
    for (const char* ext : {".png", ".svg"}) {
        auto file = contentDir() / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

// The SVG file a sprite of this path is cut from: empty for generated textures and PNGs.
std::filesystem::path drawingFor(std::string_view path) {
    registerBuiltins();
    // Generated textures hide files of the same path, in the same order as Texture::find, so
    // sprites and textures agree on what a path means.
    if (cache().generated.count(path)) return {};
    auto file = fileFor(path);
    return file.extension() == ".svg" ? file : std::filesystem::path();
}

std::map<std::string, MaterialPtr, std::less<>>& materials() {
    static std::map<std::string, MaterialPtr, std::less<>> m;
    return m;
}
}  // namespace

// While this is null, destroying a texture releases no handles.
void (*Texture::releaseHandle)(const Handle&) = nullptr;

// Negative sizes become 0, which leaves the pixel buffer empty and the fill loop with nothing to
// do.
Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // Rows lie one after another without padding, four bytes a pixel: in an image 4 wide, (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Image takeSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is freed before the result is checked, so the caller loses it on failure too and
    // must not touch it afterwards.
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    // Copied row by row because SDL may pad a surface's rows: its pitch can exceed width * 4,
    // while Image has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

namespace {
// A decoded picture file as an image; frees the surface.
Image fromSurface(SDL_Surface* loaded, const std::string& path) {
    if (!loaded) {
        logError("cannot read the picture ", path, ": ", IMG_GetError());
        return {};
    }
    // Guards against absurd sizes in a damaged header before allocating.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > 16384 || loaded->h > 16384) {
        // This path never reaches takeSurface, which otherwise frees the surface, so it is freed
        // here.
        SDL_FreeSurface(loaded);
        logError("the picture ", path, " has an unusable size");
        return {};
    }
    Image out = takeSurface(loaded);
    if (out.empty()) logError("cannot decode the picture ", path, ": ", SDL_GetError());
    return out;
}
}  // namespace

Image Image::loadPng(const std::string& path) {
    return fromSurface(IMG_Load(path.c_str()), path);
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        logError("no picture to write to ", path);
        return false;
    }
    // The surface borrows this image's pixels without copying them, so freeing it leaves the
    // buffer alone. The const_cast is there because SDL takes a mutable pointer; saving only
    // reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) logError("cannot write the picture ", path, ": ", IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

Texture::Texture(std::string name, Image image) : name_(std::move(name)), image_(std::move(image)) {}

Texture::~Texture() {
    if (releaseHandle)
        for (auto& h : handles) releaseHandle(h);
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    // The count lets a holder of an earlier version tell that its copy of the pixels is stale.
    ++version_;
}

// Says nothing about a path that has no file and does not remember it either, so a file added
// later is found by the next call. load() adds the warning.
TexturePtr Texture::find(std::string_view path) {
    registerBuiltins();
    auto& c = cache();
    if (auto it = c.generated.find(path); it != c.generated.end()) return it->second;
    if (auto it = c.files.find(path); it != c.files.end()) return it->second;
    if (path.empty()) return nullptr;
    const auto file = fileFor(path);
    if (file.empty() || c.unusable.count(file)) return nullptr;
    TexturePtr t;
    if (file.extension() == ".svg") {
        t = VectorArt::loadTexture(file, path);
    } else if (Image img = Image::loadPng(file.string()); !img.empty()) {
        t = std::make_shared<Texture>(std::string(path), std::move(img));
    }
    if (!t) {
        // Remembered by file, so a broken picture is neither decoded nor logged again until
        // clearCache().
        c.unusable.insert(file);
        return nullptr;
    }
    c.files.emplace(std::string(path), t);
    return t;
}

TexturePtr Texture::load(std::string_view path) {
    auto t = find(path);
    if (t) return t;
    // A picture that exists but could not be used has said so already.
    if (fileFor(path).empty() && cache().missingLogged.insert(std::string(path)).second)
        logWarning("no texture at resource path \"", path, "\"");
    return t;
}

// Built-ins are registered first so that they cannot later overwrite a replacement given here.
// Whoever holds the replaced texture keeps it.
void Texture::registerGenerated(std::string_view path, TexturePtr texture) {
    registerBuiltins();
    cache().generated[std::string(path)] = std::move(texture);
}

// Samples fn at pixel centres, which keeps shapes symmetric about 0.5: at width 64, u runs from
// 0.5/64 to 63.5/64. The result is not entered in the cache.
TexturePtr Texture::generate(std::string name, int w, int h, const std::function<Color(float, float)>& fn) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         fn((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                            (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    return std::make_shared<Texture>(std::move(name), std::move(img));
}

// Textures still held elsewhere stay alive, but the next find() of a file's path makes a new one.
// VectorArt is cleared as well because it keeps its own SVG texts and its own list of broken
// files, which would stop a changed drawing from being read again.
void Texture::clearCache() {
    cache().files.clear();
    cache().missingLogged.clear();
    cache().unusable.clear();
    VectorArt::clear();
}

// Turns the pixel rect into fractions of the texture: x = 32 in a texture 128 wide gives 0.25.
// Without a texture, as for a drawing's sprite not yet placed in the atlas, uvMin and uvMax span
// the full 0 to 1.
Vec2 Sprite::uvMin() const {
    if (!texture || texture->width() == 0) return {0, 0};
    return {rect.min.x / static_cast<float>(texture->width()),
            rect.min.y / static_cast<float>(texture->height())};
}

Vec2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0) return {1, 1};
    return {rect.max.x / static_cast<float>(texture->width()),
            rect.max.y / static_cast<float>(texture->height())};
}

SpritePtr Sprite::fromTexture(TexturePtr texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->rect = Rect({0, 0}, {static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    s->name = texture->name();
    s->pixelsPerUnit = pixelsPerUnit;
    // Moved last, since the lines above still read the texture.
    s->texture = std::move(texture);
    return s;
}

SpritePtr Sprite::load(std::string_view spec) {
    std::string_view path = spec;
    Rect r;
    bool sub = false;
    if (size_t hash = spec.find('#'); hash != std::string_view::npos) {
        path = spec.substr(0, hash);
        float v[4];
        // Copied because sscanf needs a terminated string, which a string_view does not promise.
        std::string nums(spec.substr(hash + 1));
        if (std::sscanf(nums.c_str(), "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]) == 4 && v[2] > 0 &&
            v[3] > 0) {
            // "Sheet#32,0,16,16" gives the rect from (32, 0) to (48, 16), counted in pixels for a
            // PNG or generated texture and in world units for a drawing.
            r = Rect::fromSize({v[0], v[1]}, {v[2], v[3]});
            sub = true;
        } else {
            logWarning("sprite \"", spec, "\": expected Path#x,y,w,h; using the whole texture");
        }
    }
    // Tested before Texture::load, which would rasterise the SVG as a standalone texture outside
    // the atlas. After a malformed part, the bare path is passed on, so the sprite is shared with
    // the one for the whole drawing.
    if (auto file = drawingFor(path); !file.empty())
        return VectorArt::loadSprite(file, sub ? spec : path, sub ? &r : nullptr);
    auto t = Texture::load(path);
    if (!t) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = sub ? r : Rect({0, 0}, {static_cast<float>(t->width()), static_cast<float>(t->height())});
    s->name = std::string(spec);
    return s;
}

// Creates the material on first use, so an unknown name is not an error. Equal names share one
// object until clearAll(); after that, a name yields a new object while old holders keep theirs.
MaterialPtr Material::named(std::string_view name) {
    auto& m = materials();
    if (auto it = m.find(name); it != m.end()) return it->second;
    auto mat = std::make_shared<Material>(std::string(name));
    m.emplace(std::string(name), mat);
    return mat;
}

void Material::clearAll() {
    materials().clear();
}

detail::Setter<TexturePtr> FieldCodec<TexturePtr>::compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::assign(TexturePtr());
    if (!j.is_string()) return ctx.error("expected a texture path such as \"Sprites/Coin\""), nullptr;
    // Uses find() rather than load(), so a missing texture is reported through ctx and not also as
    // a logged warning.
    auto t = Texture::find(j.get<std::string>());
    // A file that is there but unusable has said so when it was read.
    if (!t && fileFor(j.get<std::string>()).empty()) ctx.error("no texture \"" + j.get<std::string>() + "\"");
    return detail::assign(t);
}

detail::Setter<SpritePtr> FieldCodec<SpritePtr>::compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::assign(SpritePtr());
    if (!j.is_string()) return ctx.error("expected a sprite path such as \"Sprites/Coin\""), nullptr;
    std::string spec = j.get<std::string>();
    std::string path = spec.substr(0, spec.find('#'));
    // A drawing that is there but unusable has said so when it was read.
    if (!drawingFor(path).empty()) return detail::assign(Sprite::load(spec));
    // Looked up before Sprite::load so that a missing file becomes an error in ctx. The texture is
    // then cached, and the load below does not decode it again.
    if (!Texture::find(path)) {
        if (!fileFor(path).empty()) return detail::assign(SpritePtr());  // unusable: said when read
        return ctx.error("no texture \"" + path + "\" for this sprite"), nullptr;
    }
    return detail::assign(Sprite::load(spec));
}

detail::Setter<MaterialPtr> FieldCodec<MaterialPtr>::compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::assign(MaterialPtr());
    if (!j.is_string()) return ctx.error("expected a material name"), nullptr;
    // Looked up when the object is built: materials belong to the running engine.
    std::string name = j.get<std::string>();
    // The name is captured by value, as the JSON may be gone by the time the setter runs.
    return [name](MaterialPtr& m, InstanceContext&) { m = Material::named(name); };
}

detail::Setter<Rect> FieldCodec<Rect>::compile(const nlohmann::json& j, LoadContext& ctx) {
    float f[4] = {0, 0, 0, 0};
    if (!detail::readFloats(j, f, 4, 4, ctx, "[x, y, width, height]")) return nullptr;
    // The last two numbers are a size, not a corner: [10, 20, 30, 40] spans (10, 20) to (40, 60).
    return detail::assign(Rect::fromSize({f[0], f[1]}, {f[2], f[3]}));
}

}  // namespace sky
