#include "engine/render/VectorArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace sky {
namespace {

// One SVG file as read: its text and the world size it declares.
struct Source {
    std::string name;
    std::string text;
    Vec2 size;
};
using SourcePtr = std::shared_ptr<const Source>;

// A sprite of a drawing: the whole of it or a part (world units from its top-left corner).
struct Cut {
    std::shared_ptr<Sprite> sprite;
    bool whole = true;
    Rect part;
};

// A drawing in the atlas, with the sprites cut from it.
struct Entry {
    SourcePtr source;
    std::vector<Cut> cuts;
    Image raster;  // while it waits to be placed
    TexturePtr page;
    Rect place;  // pixels of the page, once placed
};

struct Shelf {
    int y, height, x;
};

struct Page {
    TexturePtr texture;
    std::vector<Shelf> shelves;
    int used = VectorArt::kGutter;  // rows taken from the top
};

struct Standalone {
    std::weak_ptr<Texture> texture;
    SourcePtr source;
};

struct State {
    float scale = 1;
    bool scaleSet = false;  // since the last reset
    bool repack = false;    // every sprite waits to be rasterised again
    std::map<std::filesystem::path, SourcePtr> sources;
    std::set<std::filesystem::path> broken;  // said once, never read again
    std::map<std::filesystem::path, Entry> entries;
    std::vector<Entry*> waiting;
    std::vector<Standalone> standalone;
    std::vector<Page> pages;
    std::vector<TexturePtr> pageTextures;
    int rasterisations = 0;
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
    // The size is read first: SDL_image leaks what it parsed of a drawing that has none.
    auto size = declaredSize(src.text);
    if (!size) {
        logError("the drawing ", file.string(),
                 " is not a usable SVG: no <svg> with a width and height or a viewBox");
        return std::nullopt;
    }
    src.size = *size;
    // A one-pixel raster proves the rest parses.
    if (rasterise(src.text, 1, 1).empty()) {
        logError("the drawing ", file.string(), " is not a usable SVG: ", IMG_GetError());
        return std::nullopt;
    }
    return src;
}

// The raster of a source at `scale` pixels per world unit, kept within `maxSide` pixels.
Image rasteriseAt(const Source& src, float scale, int maxSide = VectorArt::kMaxTexture) {
    const float fit = static_cast<float>(maxSide) / std::max(src.size.x, src.size.y);
    scale = std::min(scale, fit);
    const int w = std::max(1, static_cast<int>(std::lround(src.size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(src.size.y * scale)));
    Image img = rasterise(src.text, std::min(w, maxSide), std::min(h, maxSide));
    if (img.empty()) logError("cannot rasterise the drawing ", src.name, ": ", IMG_GetError());
    ++state().rasterisations;
    return img;
}

// The drawing of a file, read once; nullptr when it is not usable (said the first time).
SourcePtr sourceFor(const std::filesystem::path& file, std::string_view name) {
    State& st = state();
    if (auto it = st.sources.find(file); it != st.sources.end()) return it->second;
    if (st.broken.count(file)) return nullptr;
    auto src = readSource(file, name);
    if (!src) {
        st.broken.insert(file);
        return nullptr;
    }
    return st.sources[file] = std::make_shared<const Source>(std::move(*src));
}

// Copies a raster into a page at (x, y) and gives the ring of gutter around it the colours of the
// drawing's edge, fully transparent: smooth sampling at the edge then blends towards the drawing's
// own colour, never towards a neighbour's or black.
void blit(Image& page, const Image& art, int x, int y) {
    for (int row = 0; row < art.height; ++row)
        std::memcpy(&page.rgba[(static_cast<size_t>(y + row) * page.width + x) * 4],
                    &art.rgba[static_cast<size_t>(row) * art.width * 4], static_cast<size_t>(art.width) * 4);
    auto ring = [&](int px, int py) {
        const int ax = std::clamp(px - x, 0, art.width - 1), ay = std::clamp(py - y, 0, art.height - 1);
        uint8_t* p = &page.rgba[(static_cast<size_t>(py) * page.width + px) * 4];
        std::memcpy(p, &art.rgba[(static_cast<size_t>(ay) * art.width + ax) * 4], 3);
        p[3] = 0;
    };
    for (int px = x - 1; px <= x + art.width; ++px) {
        ring(px, y - 1);
        ring(px, y + art.height);
    }
    for (int py = y; py < y + art.height; ++py) {
        ring(x - 1, py);
        ring(x + art.width, py);
    }
}

// Finds room for w x h pixels on a shelf: the lowest shelf it fits, else a new shelf, else a new
// page. Returns the page and the place's top-left corner.
std::tuple<size_t, int, int> placeFor(int w, int h) {
    constexpr int kPage = VectorArt::kPageSize, kGap = VectorArt::kGutter;
    State& st = state();
    for (size_t i = 0; i < st.pages.size(); ++i) {
        Page& page = st.pages[i];
        Shelf* best = nullptr;
        for (Shelf& shelf : page.shelves)
            if (shelf.height >= h && shelf.x + w + kGap <= kPage && (!best || shelf.height < best->height))
                best = &shelf;
        if (!best && page.used + h + kGap <= kPage) {
            page.shelves.push_back({page.used, h, kGap});
            page.used += h + kGap;
            best = &page.shelves.back();
        }
        if (best) {
            const int x = best->x;
            best->x += w + kGap;
            return {i, x, best->y};
        }
    }
    Page page;
    page.texture = std::make_shared<Texture>("Atlas/" + std::to_string(st.pages.size()), Image(kPage, 64));
    st.pageTextures.push_back(page.texture);
    st.pages.push_back(std::move(page));
    return placeFor(w, h);
}

// Places an entry and points its sprites there.
void cutSprites(Entry& e, const TexturePtr& page, Rect place) {
    e.page = page;
    e.place = place;
    const Vec2 size = e.source->size;
    const Vec2 ppu{place.width() / size.x, place.height() / size.y};
    for (Cut& c : e.cuts) {
        Sprite& s = *c.sprite;
        s.texture = page;
        s.pixelsPerUnit = ppu.x;
        s.rect = c.whole ? place
                         : Rect(place.min + Vec2{c.part.min.x * ppu.x, c.part.min.y * ppu.y},
                                place.min + Vec2{c.part.max.x * ppu.x, c.part.max.y * ppu.y});
    }
}
}  // namespace

float VectorArt::scale() {
    return state().scale;
}

bool VectorArt::fitScreen(float screenPixelsPerUnit) {
    State& st = state();
    if (!(screenPixelsPerUnit > 0) || !std::isfinite(screenPixelsPerUnit)) return false;
    const float wanted = std::clamp(screenPixelsPerUnit * kMargin, kMinScale, kMaxScale);
    const float ratio = wanted / st.scale;
    if (st.scaleSet && ratio <= kRedrawRatio && ratio >= 1 / kRedrawRatio) return false;
    st.scaleSet = true;
    if (wanted == st.scale) return false;
    st.scale = wanted;
    log("drawings rasterised at ", wanted, " pixels per world unit");
    std::erase_if(st.standalone, [](const Standalone& s) { return s.texture.expired(); });
    for (const Standalone& s : st.standalone)
        if (Image img = rasteriseAt(*s.source, wanted); !img.empty())
            s.texture.lock()->setImage(std::move(img));
    st.repack = !st.entries.empty();
    return true;
}

void VectorArt::resetScale() {
    state().scaleSet = false;
}

void VectorArt::prepare() {
    State& st = state();
    if (st.repack) {
        st.repack = false;
        st.waiting.clear();
        for (auto& [file, e] : st.entries) st.waiting.push_back(&e);
        for (auto& [file, e] : st.entries) e.page = nullptr;
        for (Page& p : st.pages) {
            p.shelves.clear();
            p.used = kGutter;
            p.texture->setImage(Image(kPageSize, 64));
        }
    }
    if (st.waiting.empty()) return;
    for (Entry* e : st.waiting) e->raster = rasteriseAt(*e->source, st.scale, kPageSize - 2 * kGutter);
    // Tallest first packs the shelves tightly; the name keeps the layout the same from run to run.
    std::stable_sort(st.waiting.begin(), st.waiting.end(), [](const Entry* a, const Entry* b) {
        if (a->raster.height != b->raster.height) return a->raster.height > b->raster.height;
        return a->source->name < b->source->name;
    });
    std::vector<Image*> touched(st.pages.size() + st.waiting.size(), nullptr);
    for (Entry* e : st.waiting) {
        if (e->raster.empty()) continue;  // drawn as nothing; said when rasterised
        const int w = e->raster.width, h = e->raster.height;
        auto [index, x, y] = placeFor(w, h);
        Page& page = st.pages[index];
        // A page grows in powers of two as its shelves fill it.
        int height = page.texture->height();
        while (height < page.used) height *= 2;
        if (height != page.texture->height()) {
            Image grown(kPageSize, std::min(height, kPageSize));
            const Image& old = page.texture->image();
            std::memcpy(grown.rgba.data(), old.rgba.data(), old.rgba.size());
            page.texture->setImage(std::move(grown));
        }
        if (!touched[index]) touched[index] = &page.texture->modifyImage();
        blit(*touched[index], e->raster, x, y);
        cutSprites(*e, page.texture,
                   Rect::fromSize({static_cast<float>(x), static_cast<float>(y)},
                                  {static_cast<float>(w), static_cast<float>(h)}));
        e->raster = {};
    }
    st.waiting.clear();
}

const std::vector<TexturePtr>& VectorArt::pages() {
    return state().pageTextures;
}

int VectorArt::rasterisations() {
    return state().rasterisations;
}

TexturePtr VectorArt::loadTexture(const std::filesystem::path& file, std::string_view name) {
    SourcePtr src = sourceFor(file, name);
    if (!src) return nullptr;
    Image img = rasteriseAt(*src, scale());
    if (img.empty()) return nullptr;
    auto t = std::make_shared<Texture>(std::string(name), std::move(img));
    t->artSize_ = src->size;
    state().standalone.push_back({t, src});
    return t;
}

SpritePtr VectorArt::loadSprite(const std::filesystem::path& file, std::string_view spec, const Rect* part) {
    SourcePtr src = sourceFor(file, spec.substr(0, spec.find('#')));
    if (!src) return nullptr;
    State& st = state();
    auto [it, made] = st.entries.try_emplace(file);
    Entry& e = it->second;
    if (made) {
        e.source = src;
        st.waiting.push_back(&e);
    }
    for (const Cut& c : e.cuts)
        if (c.whole == !part && (!part || c.part == *part)) return c.sprite;
    auto s = std::make_shared<Sprite>();
    s->name = std::string(spec);
    s->worldSize = part ? part->size() : src->size;
    e.cuts.push_back({s, !part, part ? *part : Rect()});
    if (e.page) cutSprites(e, e.page, e.place);  // a drawing already placed
    return s;
}

void VectorArt::clear() {
    State& st = state();
    st.sources.clear();
    st.broken.clear();
    st.entries.clear();
    st.waiting.clear();
    st.standalone.clear();
    st.pages.clear();
    st.pageTextures.clear();
    st.repack = false;
}

Image Image::loadSvg(const std::string& path, float scale) {
    auto src = readSource(path, path);
    if (!src) return {};
    return rasteriseAt(*src, scale, 16384);
}

}  // namespace sky
