/*
 * Opens the window, turns SDL events into input and engine calls, and draws the cameras' pictures
 * to the window or an offscreen surface. A frame goes through onRender: updateVisibility finds
 * what the cameras see, buildDrawList gathers and sorts the geometry, and drawPicture maps it to
 * pixels per camera and hands it to SDL in merged calls. Bit i of a visibility mask or batch tag
 * means cameras_[i], so visibility must be refreshed before the list is built. renderImage takes
 * the same path with the screen size switched meanwhile. The static functions at the end forward
 * to the current module.
 */
#include "engine/render/RenderModule.h"

#include <SDL.h>
#include <imgui.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/VectorArt.h"
#include "engine/render/Window.h"
#include "engine/render/X11ErrorGuard.h"

namespace sky {
namespace {
// The module that the static functions forward to. The constructor sets it, and the destructor
// clears it only if it still points at the module being destroyed, so a newer module is not
// unhooked by an older one.
RenderModule* g_module = nullptr;
// The last serial given to a Backend. It is raised before use, so the first backend gets 1.
uint64_t g_ownerSerial = 0;
// Never destroyed: cached textures may still let go of their handles while the program exits.
std::set<uint64_t>& liveOwners() {
    static auto* s = new std::set<uint64_t>();
    return *s;
}

// Installed as Texture::releaseHandle. A handle whose backend is gone is ignored: destroying the
// renderer has already freed its textures, and a second SDL_DestroyTexture would touch freed
// memory.
void releaseTextureHandle(const Texture::Handle& h) {
    if (liveOwners().count(h.owner) && h.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(h.texture));
}

// Debug drawers with their handles. Handles start at 1, which lets holders such as
// PhysicsDebugDrawModule use 0 for "not registered". With `offscreen` off, the drawers run only
// for the window's picture.
struct DebugDrawers {
    std::vector<std::pair<int, DebugDraw::Drawer>> list;
    int next = 1;
    bool offscreen = false;
};
DebugDrawers& debugDrawers() {
    static DebugDrawers d;
    return d;
}

SDL_Color toSdl(Color c) {
    // Adding a half before the cast rounds to the nearest byte: 0.5 becomes 128, and 1 becomes
    // 255.5, which truncates to 255 and so cannot overflow.
    auto b = [](float v) { return static_cast<Uint8>(math::clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The graphics device behind an OpenGL driver ("llvmpipe (LLVM 15.0.6, 256 bits)"), asked of the
// driver's own context, which is current once the renderer exists; empty for other drivers.
std::string graphicsDevice(const std::string& driver) {
    // A prefix test, so SDL's "opengles2" driver passes as well as "opengl". For other drivers
    // there is no GL context to ask.
    if (driver.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's rasterisers that run on the processor.
bool drawnInSoftware(const std::string& device) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (device.find(name) != std::string::npos) return true;
    return false;
}

// The window events the game acts on; nullopt for the rest.
std::optional<WindowEvent> windowEventFromSdl(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return WindowEvent::Minimised;
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowEvent::Hidden;
        case SDL_WINDOWEVENT_RESTORED:
        // A maximised window is on screen, so this has to end the background state just as a
        // restore does.
        case SDL_WINDOWEVENT_MAXIMIZED:
            return WindowEvent::Restored;
        case SDL_WINDOWEVENT_SHOWN:
            return WindowEvent::Shown;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowEvent::FocusGained;
        case SDL_WINDOWEVENT_CLOSE:
            return WindowEvent::CloseAsked;
        default:
            return std::nullopt;
    }
}

// The three range cases need Key's letters, digits and function keys to be consecutive and in
// SDL's order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Key::Count stands for "no such key",
// and pumpEvents drops it.
Key keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back key, where SDL reports one
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Count;
    }
}

// SDL's software rasteriser fails on triangles some 100000 pixels across and crashes on wider
// ones. A triangle that reaches further than this past the picture is cut to the picture first.
constexpr float kGuardBand = 4096;

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
         mix(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Whether the six indices are a quad laid 0-1-2, 0-2-3 on an upright rectangle that reaches past
// `clip`.
bool overhangingRect(const std::vector<SDL_Vertex>& vertices, const uint32_t* six, const SDL_Rect& clip) {
    // Six indices must be readable here; drawPicture checks that before calling.
    const uint32_t a = six[0];
    // The range test must pass before any position is read: a + 3 is the highest vertex used, and
    // the pattern test ties the other indices to it.
    if (six[1] != a + 1 || six[2] != a + 2 || six[3] != a || six[4] != a + 2 || six[5] != a + 3 ||
        a + 3 >= vertices.size())
        return false;
    const SDL_FPoint p0 = vertices[a].position, p1 = vertices[a + 1].position, p2 = vertices[a + 2].position,
                     p3 = vertices[a + 3].position;
    // The two alternatives are a first edge that runs horizontally and one that runs vertically.
    // Either winding passes, which is why the minimum and maximum are taken below.
    const bool upright = (p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x) ||
                         (p0.x == p1.x && p2.x == p3.x && p0.y == p3.y && p1.y == p2.y);
    if (!upright) return false;
    const float minX = std::min(p0.x, p2.x), maxX = std::max(p0.x, p2.x);
    const float minY = std::min(p0.y, p2.y), maxY = std::max(p0.y, p2.y);
    return minX < static_cast<float>(clip.x) || minY < static_cast<float>(clip.y) ||
           maxX > static_cast<float>(clip.x + clip.w) || maxY > static_cast<float>(clip.y + clip.h);
}

// Appends triangle (i0, i1, i2) to `indices`: as it is when it lies within the guard band around
// `clip`, otherwise the part of it inside `clip`, as new vertices fanned into triangles. Colours
// and texture coordinates are interpolated as the rasteriser would across the whole triangle.
void addTriangle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const uint32_t* tri,
                 const SDL_Rect& clip) {
    const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
    const float x1 = x0 + static_cast<float>(clip.w), y1 = y0 + static_cast<float>(clip.h);
    bool inBand = true;
    for (int k = 0; k < 3; ++k) {
        const SDL_FPoint p = vertices[tri[k]].position;
        // One corner that is infinite or NaN drops the whole triangle, since no crossing point
        // could be computed from it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        inBand = inBand && p.x > x0 - kGuardBand && p.x < x1 + kGuardBand && p.y > y0 - kGuardBand &&
                 p.y < y1 + kGuardBand;
    }
    // The usual case: the triangle keeps its shared vertices and nothing is added to the vertex
    // array.
    if (inBand) {
        for (int k = 0; k < 3; ++k) indices.push_back(static_cast<int>(tri[k]));
        return;
    }
    // Sutherland-Hodgman against the four sides; a triangle keeps at most seven corners.
    std::vector<SDL_Vertex> poly{vertices[tri[0]], vertices[tri[1]], vertices[tri[2]]}, next;
    // One clipping pass against one side. Corners inside are copied, and an edge that changes
    // sides adds its crossing point, so cutting one corner off a triangle leaves two corners plus
    // two crossings, four in all. The result is swapped into `poly` for the next pass; an emptied
    // polygon simply stays empty.
    auto cut = [&](auto inside, auto crossing) {
        next.clear();
        for (size_t k = 0; k < poly.size(); ++k) {
            const SDL_Vertex& a = poly[k];
            const SDL_Vertex& b = poly[(k + 1) % poly.size()];
            const bool ina = inside(a.position), inb = inside(b.position);
            if (ina) next.push_back(a);
            if (ina != inb) next.push_back(lerp(a, b, crossing(a.position, b.position)));
        }
        poly.swap(next);
    };
    // Called only for edges whose ends lie on different sides, so b differs from a and the
    // division is defined. An edge from 90 to 110 crosses a side at 100 at fraction 0.5.
    auto along = [](float a, float b, float at) { return (at - a) / (b - a); };
    cut([&](SDL_FPoint p) { return p.x >= x0; },
        [&](SDL_FPoint a, SDL_FPoint b) { return along(a.x, b.x, x0); });
    cut([&](SDL_FPoint p) { return p.x <= x1; },
        [&](SDL_FPoint a, SDL_FPoint b) { return along(a.x, b.x, x1); });
    cut([&](SDL_FPoint p) { return p.y >= y0; },
        [&](SDL_FPoint a, SDL_FPoint b) { return along(a.y, b.y, y0); });
    cut([&](SDL_FPoint p) { return p.y <= y1; },
        [&](SDL_FPoint a, SDL_FPoint b) { return along(a.y, b.y, y1); });
    // Fewer than three corners left means that no area of the triangle lies inside the clip.
    if (poly.size() < 3) return;
    // Taken before the insertion, because the new indices count from where the clipped corners
    // start in the shared array.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), poly.begin(), poly.end());
    // The clipped piece is convex, so a fan from its first corner covers it: five corners give (0,
    // 1, 2), (0, 2, 3) and (0, 3, 4), each offset by `first`.
    for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
        indices.insert(indices.end(), {first, first + k, first + k + 1});
}
}  // namespace

// One drawing surface: the window's renderer or the offscreen software renderer on a surface.
struct RenderModule::Backend {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    // Ties texture handles to this backend. Unlike a pointer, a serial does not come back for a
    // later backend, so a stale handle cannot pass for a current one.
    uint64_t owner = 0;
    bool vsync = false;
    // SDL's software renderer (every offscreen picture, and windows without a graphics driver)
    // draws at whole pixels, truncating each corner and each rectangle's size on its own.
    bool software = false;
    // Pixel-space vertices of the camera being drawn. For the software renderer, clipped corners
    // are appended behind the draw list's own vertices.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // of the camera being drawn, in draw order
    // One draw call: batches from `batch` on, `count` indices from `start`.
    struct Call {
        const DrawBatch* batch;
        uint32_t start, count;
    };
    // Calls for the current camera. They point into the draw list's batches, so the list must not
    // change until they are sent.
    std::vector<Call> calls;

    Backend() : owner(++g_ownerSerial) { liveOwners().insert(owner); }
    ~Backend() {
        liveOwners().erase(owner);  // SDL frees the renderer's textures with it
        // The renderer goes first because it draws onto the surface or window released after it.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }

    // Size in pixels, which on a high-density display can differ from the window's size; (0, 0)
    // when there is no renderer.
    Vec2 outputSize() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Finds, refreshes or creates this backend's SDL copy of a texture. The handles sit on the
    // Texture itself, one per backend, so the window and the offscreen surface each keep their own
    // copy. Null comes back for a missing or empty texture or a failed creation, and SDL then
    // draws the plain vertex colours.
    SDL_Texture* textureFor(const Texture* t) {
        if (!t || t->width() <= 0 || t->height() <= 0) return nullptr;
        auto& hs = t->handles;
        // The loop advances in its body, because erase already returns the next position.
        for (auto it = hs.begin(); it != hs.end();) {
            if (it->owner == owner) {
                auto* tex = static_cast<SDL_Texture*>(it->texture);
                if (it->version == t->version()) return tex;
                int w = 0, h = 0;
                SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
                // Same size but newer pixels: the existing texture is overwritten in place and its
                // version caught up, so the upload happens once per change.
                if (w == t->width() && h == t->height()) {
                    SDL_UpdateTexture(tex, nullptr, t->image().rgba.data(), t->width() * 4);
                    it->version = t->version();
                    return tex;
                }
                // New pixels of another size (a drawing rasterised again, a page grown) need a new
                // texture: updating the old one would read past the image.
                SDL_DestroyTexture(tex);
                it = hs.erase(it);
                continue;
            }
            // Handles of surfaces that are gone are dropped here.
            if (!liveOwners().count(it->owner))
                it = hs.erase(it);
            else
                ++it;
        }
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             t->width(), t->height());
        if (!tex) {
            logError("cannot make a texture of ", t->name(), ": ", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // Filtering is chosen when the SDL texture is made; the in-place update above leaves it as
        // it was.
        SDL_SetTextureScaleMode(tex, t->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_UpdateTexture(tex, nullptr, t->image().rgba.data(), t->width() * 4);
        hs.push_back({owner, tex, t->version()});
        return tex;
    }
};

// The developer panels: Dear ImGui with our own SDL event feed and SDL_Renderer drawing.
struct RenderModule::Gui {
    ImGuiContext* context = nullptr;
    std::shared_ptr<Texture> fontTexture;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    Gui() {
        IMGUI_CHECKVERSION();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves its panel layout.
        io.IniFilename = nullptr;
        io.BackendPlatformName = "skyburrow-sdl";
        io.BackendRendererName = "skyburrow-sdl-renderer";
        // Promises that end() applies each command's VtxOffset, which lets a panel's draw list
        // hold more vertices than 16-bit indices can reach.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        const std::pair<ImGuiKey_, int> keys[] = {{ImGuiKey_Tab, SDL_SCANCODE_TAB},
                                                  {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
                                                  {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
                                                  {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
                                                  {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
                                                  {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
                                                  {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
                                                  {ImGuiKey_Home, SDL_SCANCODE_HOME},
                                                  {ImGuiKey_End, SDL_SCANCODE_END},
                                                  {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
                                                  {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
                                                  {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
                                                  {ImGuiKey_Space, SDL_SCANCODE_SPACE},
                                                  {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
                                                  {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
                                                  {ImGuiKey_A, SDL_SCANCODE_A},
                                                  {ImGuiKey_C, SDL_SCANCODE_C},
                                                  {ImGuiKey_V, SDL_SCANCODE_V},
                                                  {ImGuiKey_X, SDL_SCANCODE_X},
                                                  {ImGuiKey_Y, SDL_SCANCODE_Y},
                                                  {ImGuiKey_Z, SDL_SCANCODE_Z}};
        // feed() stores key states by SDL scancode, so this table tells ImGui at which index each
        // of its named keys is found.
        for (auto& [k, sc] : keys) io.KeyMap[k] = sc;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        Image img(w, h);
        std::memcpy(img.rgba.data(), pixels, static_cast<size_t>(w) * h * 4);
        fontTexture = std::make_shared<Texture>("ImGuiFont", std::move(img));
        // The texture id is the plain Texture pointer, which end() casts back and gives to
        // textureFor. fontTexture keeps that object alive as long as the panels.
        io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture.get()));
    }
    ~Gui() {
        ImGui::SetCurrentContext(context);
        ImGui::DestroyContext(context);
    }

    // Returns true when the panels take the event (the game then does not see it).
    bool feed(const SDL_Event& e) {
        ImGuiIO& io = ImGui::GetIO();
        switch (e.type) {
            case SDL_MOUSEWHEEL:
                io.MouseWheel += static_cast<float>(e.wheel.y);
                io.MouseWheelH += static_cast<float>(e.wheel.x);
                return io.WantCaptureMouse;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0 and right is 1; whatever other button arrives is treated as the middle
                // one, 2.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                io.MouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
                // Only presses are withheld from the game. A release is passed on, so a pointer
                // pressed in the scene and let go over a panel does not stay down.
                return io.WantCaptureMouse && e.type == SDL_MOUSEBUTTONDOWN;
            }
            case SDL_MOUSEMOTION:
                io.MousePos = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Movement is shared: the panels need it for hovering, and the game's pointer must
                // not freeze while it crosses them.
                return false;
            case SDL_TEXTINPUT:
                io.AddInputCharactersUTF8(e.text.text);
                return io.WantTextInput;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int sc = e.key.keysym.scancode;
                // The scancode is used as an array index, so it is checked against the array's
                // size first.
                if (sc >= 0 && sc < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)))
                    io.KeysDown[sc] = e.type == SDL_KEYDOWN;
                SDL_Keymod m = SDL_GetModState();
                io.KeyShift = m & KMOD_SHIFT;
                io.KeyCtrl = m & KMOD_CTRL;
                io.KeyAlt = m & KMOD_ALT;
                return io.WantCaptureKeyboard;
            }
            default:
                return false;
        }
    }

    void begin(Vec2 size) {
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        auto now = std::chrono::steady_clock::now();
        // ImGui requires a positive time step, so two frames within the clock's resolution still
        // count as a tenth of a millisecond.
        io.DeltaTime = std::max(1e-4f, std::chrono::duration<float>(now - last).count());
        last = now;
        io.DisplaySize = ImVec2(size.x, size.y);
        ImGui::NewFrame();
    }

    // Closes the frame opened by begin() and draws its panels. It runs after the cameras' picture,
    // so the panels lie on top.
    void end(Backend& b) {
        ImGui::Render();
        ImDrawData* dd = ImGui::GetDrawData();
        for (int n = 0; n < dd->CmdListsCount; ++n) {
            const ImDrawList* cl = dd->CmdLists[n];
            const ImDrawVert* vb = cl->VtxBuffer.Data;
            const ImDrawIdx* ib = cl->IdxBuffer.Data;
            for (const ImDrawCmd& cmd : cl->CmdBuffer) {
                if (cmd.UserCallback) {
                    cmd.UserCallback(cl, &cmd);
                    continue;
                }
                // ImGui gives the clip as two corners, SDL wants a corner and a size: (10, 20,
                // 110, 70) becomes 100 wide and 50 high at (10, 20).
                SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                              static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                              static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
                if (clip.w <= 0 || clip.h <= 0) continue;
                SDL_RenderSetClipRect(b.renderer, &clip);
                // The command's indices count from VtxOffset, so both the vertex pointer and the
                // vertex count passed below are moved by it.
                const ImDrawVert* v = vb + cmd.VtxOffset;
                SDL_Texture* tex = b.textureFor(static_cast<const Texture*>(cmd.GetTexID()));
                SDL_RenderGeometryRaw(b.renderer, tex, &v->pos.x, sizeof(ImDrawVert),
                                      reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert),
                                      &v->uv.x, sizeof(ImDrawVert),
                                      cl->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                      ib + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
            }
        }
        // Lifts the clip so the last panel's rectangle does not limit later drawing.
        SDL_RenderSetClipRect(b.renderer, nullptr);
    }
};

RenderModule* RenderModule::current() {
    return g_module;
}

RenderModule::RenderModule(Engine& engine) : engine_(engine) {
    g_module = this;
    VectorArt::resetScale();
    Texture::releaseHandle = &releaseTextureHandle;
    // Gives Screen a defined size up front; headless runs and every early return below leave it at
    // this one.
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    if (engine.config().headless) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logWarning("no display (", SDL_GetError(), "): running without a window");
        return;
    }
    auto b = std::make_unique<Backend>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (engine.config().fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    b->window = SDL_CreateWindow("skyburrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 Screen::kDefaultWidth, Screen::kDefaultHeight, flags);
    if (!b->window) {
        logWarning("cannot open a window (", SDL_GetError(), "): running without one");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window falls back to SDL's software one, which switches
    // drawPicture to its rounding and clipping path.
    if (!b->renderer) b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer) {
        logWarning("cannot draw in the window (", SDL_GetError(), "): running without one");
        // The window must be destroyed while the video subsystem is still running, so the backend
        // goes before the quit.
        b.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    // Only now: an OpenGL renderer makes the window again with a visual of its own.
    xguard_ = std::make_unique<X11ErrorGuard>(b->window);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(b->renderer, &info) == 0) {
        b->vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
        b->software = info.flags & SDL_RENDERER_SOFTWARE;
        driver_ = info.name ? info.name : "";
    }
    const std::string device = graphicsDevice(driver_);
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    // Asked of the renderer rather than assumed: in fullscreen, for one, the picture takes the
    // desktop's size and not the size requested above.
    Vec2 out = b->outputSize();
    Screen::setSize(static_cast<int>(out.x), static_cast<int>(out.y));
    window_ = std::move(b);
    // The callback captures `this`; the destructor removes it before tearing anything down.
    Input::setDevicePoller([this] { pumpEvents(); });
    if (engine.config().dev) gui_ = std::make_unique<Gui>();
    log("window open, ", Screen::width(), "x", Screen::height(), window_->vsync ? " with vsync" : "",
        ", drawn by SDL's ", driver_, " driver", device.empty() ? "" : " on " + device);
    // Drawing without a graphics card costs several times more per frame: say so, once a session.
    static bool warned = false;
    if (!warned && (window_->software || drawnInSoftware(device))) {
        warned = true;
        logWarning("the window is drawn in software (SDL's ", driver_, " driver",
                   device.empty() ? "" : " on " + device, "): frames cost more than on a graphics card");
    }
}

RenderModule::~RenderModule() {
    if (window_) Input::setDevicePoller(nullptr);
    gui_.reset();
    offscreen_.reset();
    // Remembered because window_ is null by the time it is needed. The quit then pairs with the
    // constructor's successful SDL_InitSubSystem; its failing paths have already made their own
    // quit.
    bool hadWindow = window_ != nullptr;
    if (xguard_) xguard_->beforeDestroyingGoneWindow();
    window_.reset();
    xguard_.reset();  // after the window: destroying a window that is gone is an error to catch too
    if (hadWindow) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Material::clearAll();
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    if (g_module == this) g_module = nullptr;
}

void RenderModule::onShutdown() {
    // These are raw pointers to cameras, so they are dropped before the cameras can go away
    // beneath them.
    cameras_.clear();
}

bool RenderModule::hasWindow() const {
    return window_ != nullptr;
}
bool RenderModule::vsync() const {
    return window_ && window_->vsync;
}

void RenderModule::handleWindowEvent(WindowEvent event) {
    switch (event) {
        case WindowEvent::Minimised:
        case WindowEvent::Hidden:
            // As a phone game sent to the background: the finger is lifted and everything waits.
            Input::releaseAll();
            engine_.setInBackground(true);
            break;
        case WindowEvent::Restored:
        case WindowEvent::Shown:
            engine_.setInBackground(false);
            break;
        case WindowEvent::FocusLost:
            // Releases that happen while another window has the focus may never arrive here, so
            // keys and pointer are let go now. Unlike minimising, losing focus does not put the
            // engine in the background.
            Input::releaseAll();
            engine_.broadcastFocus(false);
            break;
        case WindowEvent::FocusGained:
            engine_.broadcastFocus(true);
            break;
        case WindowEvent::CloseAsked:
            engine_.quit();
            break;
        case WindowEvent::DestroyedOutside:
            // pumpEvents raises this event on every pass while the guard reports the window gone,
            // so only the first one acts.
            if (windowGone_) break;
            windowGone_ = true;
            log("the window was destroyed by another program: ending as for a normal quit");
            // Nothing can bring the window back, so the game must not wait in the background for it.
            engine_.setInBackground(false);
            engine_.quit();
            break;
    }
}

void RenderModule::waitForEvents(double seconds) {
    if (!window_ || windowGone_) return;
    // With a null event SDL leaves what it received in the queue, where pumpEvents reads it. The
    // wait is at least one millisecond: 0.0004 s would truncate to 0 and return at once.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
    pumpEvents();
}

// Drains SDL's queue; the panels get each event first and may keep it. The result is false without
// a window, once the window is gone, or when a quit has been requested, and true otherwise.
bool RenderModule::pumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    // The touch that plays the finger, kept from frame to frame until it lifts.
    static SDL_FingerID finger = 0;
    static bool fingerDown = false;
    while (SDL_PollEvent(&e)) {
        if (gui_ && gui_->feed(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                handleWindowEvent(WindowEvent::CloseAsked);
                break;
            case SDL_WINDOWEVENT:
                // A gone window is not measured again, so Screen then keeps its last size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !windowGone_) {
                    Vec2 s = window_->outputSize();
                    Screen::setSize(static_cast<int>(s.x), static_cast<int>(s.y));
                } else if (auto event = windowEventFromSdl(e.window.event)) {
                    handleWindowEvent(*event);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches come as finger events below; SDL's copies of them as mouse clicks are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::pressPointer({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                else
                    Input::releasePointer({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::movePointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEWHEEL:
                Input::scrollWheel(static_cast<float>(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // SDL reports touches as fractions of the window, so they are scaled to pixels:
                // 0.25 across an 800-pixel screen is x = 200.
                Vec2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                       e.tfinger.y * static_cast<float>(Screen::height())};
                // The game has a single pointer, so further fingers are ignored until the first
                // one lifts. Matching the finger's id keeps their movements and releases from
                // reaching it.
                if (e.type == SDL_FINGERDOWN && !fingerDown) {
                    fingerDown = true;
                    finger = e.tfinger.fingerId;
                    Input::pressPointer(p);
                } else if (fingerDown && e.tfinger.fingerId == finger) {
                    if (e.type == SDL_FINGERUP) {
                        fingerDown = false;
                        Input::releasePointer(p);
                    } else {
                        Input::movePointer(p);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so holding a key counts as one press.
                if (e.key.repeat) break;
                Key k = keyFromSdl(e.key.keysym.sym);
                if (k == Key::Count) break;
                if (e.type == SDL_KEYDOWN)
                    Input::pressKey(k);
                else
                    Input::releaseKey(k);
                break;
            }
            default:
                break;
        }
    }
    // Checked once the queue is empty, because the guard and not an SDL event reports a window
    // destroyed from outside. The return value below already reflects it.
    if (xguard_ && xguard_->windowGone()) handleWindowEvent(WindowEvent::DestroyedOutside);
    return !windowGone_ && !engine_.quitRequested();
}

// Recomputes which cameras see each renderer. `notify` updates visible_ and sends the callbacks;
// `picture` also works out the interpolated views that buildDrawList and drawPicture look up by
// camera index, so it must be set before drawing.
void RenderModule::updateVisibility(bool notify, bool picture) {
    if (beforeVisibility_) beforeVisibility_();
    cameras_ = Camera::allEnabled();
    // The masks have 64 bits, one per camera, so cameras past the 64th take no part in the pass.
    if (cameras_.size() > 64) cameras_.resize(64);
    std::vector<Rect> views;
    views.reserve(cameras_.size());
    for (Camera* c : cameras_) views.push_back(c->worldView());
    if (picture) {
        drawnViews_.clear();
        for (Camera* c : cameras_) drawnViews_.push_back(drawnView(*c));
    }
    std::vector<std::pair<Ref<Renderer>, bool>> changed;
    for (Renderer* r : Renderer::all()) {
        uint64_t mask = 0, drawnMask = 0;
        if (r->isActiveAndEnabled()) {
            Rect b = r->worldBounds();
            if (!b.empty()) {
                int layer = r->object().layer();
                for (size_t i = 0; i < cameras_.size(); ++i) {
                    if (!cameras_[i]->shows(layer)) continue;
                    // A renderer seen by cameras 0 and 2 ends with mask 5, binary 101.
                    if (views[i].overlaps(b)) mask |= uint64_t{1} << i;
                    if (picture && drawnViews_[i].overlaps(b)) drawnMask |= uint64_t{1} << i;
                }
            }
        }
        r->seenMask_ = mask;
        // The game is told of visibility by the true views only. Drawing also includes what just
        // the interpolated view covers, so shapes at the edge of a moving camera's picture are not
        // left out.
        r->drawnMask_ = mask | drawnMask;
        // With `notify` false visible_ stays untouched, so rendering an image triggers no
        // callbacks and hides no change from the next regular pass.
        if (!notify) continue;
        bool vis = mask != 0;
        if (vis != r->visible_) {
            r->visible_ = vis;
            // Changes are only collected here, because a callback that creates or destroys
            // renderers would disturb the list being walked.
            changed.emplace_back(Ref<Renderer>(r), vis);
        }
    }
    // Callbacks may destroy or add anything; the handles make that safe.
    for (auto& [ref, vis] : changed) {
        Renderer* r = ref.get();
        if (!r) continue;
        // Copied as references for the same reason: a callback may add or remove components of
        // this very object.
        std::vector<Ref<Component>> comps;
        for (auto& c : r->object().components()) comps.emplace_back(c.get());
        for (auto& c : comps) {
            Component* p = c.get();
            // Tested just before the call, so a component that an earlier callback destroyed or
            // switched off is skipped. A renderer that became invisible by being disabled gets no
            // call itself.
            if (!p || !p->isActiveAndEnabled()) continue;
            if (vis)
                p->onBecameVisible();
            else
                p->onBecameInvisible();
        }
    }
}

// The world rectangle a camera shows in this frame's picture, which may fall between two physics
// steps. It can differ from worldView(), which updateVisibility uses for what the game is told.
Rect RenderModule::drawnView(const Camera& camera) const {
    const Vec2 at = camera.transform().position().xy();
    const Vec2 centre = Interpolation::shiftOf(camera.transform()).apply(at);
    float size = camera.orthographicSize;
    // Blends only while the size is still that of the last step: 5 then 6 at fraction 0.5 draws
    // 5.5. A size changed since then is used directly.
    if (size == camera.sizeAtStep_[1])
        size = math::lerp(camera.sizeAtStep_[0], camera.sizeAtStep_[1], Interpolation::stepFraction());
    const float half = camera.halfHeightFor(size);
    return Rect::fromCenter(centre, Vec2{2 * half * camera.aspect(), 2 * half});
}

// The cameras' sizes at the end of each physics step, and at the end of the frame when the game
// changed one between steps (it is then drawn as it is).
void RenderModule::onPhysicsStep(float) {
    // Runs after each physics step. The previous size is moved to [0] before [1] is overwritten;
    // kInfinity in [1] marks a camera that has not been through a step yet.
    for (Camera* c : Camera::allEnabled()) {
        // A camera's first step has no step before it: it starts still.
        c->sizeAtStep_[0] = c->sizeAtStep_[1] == kInfinity ? c->orthographicSize : c->sizeAtStep_[1];
        c->sizeAtStep_[1] = c->orthographicSize;
    }
}

void RenderModule::onFrameEnd() {
    // Putting the new size in both slots makes the blend in drawnView constant, so the camera does
    // not slide back towards the old size.
    for (Camera* c : Camera::allEnabled())
        if (c->orthographicSize != c->sizeAtStep_[1])
            c->sizeAtStep_[0] = c->sizeAtStep_[1] = c->orthographicSize;
}

// Vector art follows the screen: the world camera's pixels per world unit at its normal zoom, for
// the window's size or, headless, the fixed picture's (Screen holds either here).
void RenderModule::fitArtToScreen() {
    const Camera* main = Camera::main();
    if (!main) return;
    const float half = main->halfHeightFor(main->normalSize());
    const float pixels = main->viewport.height() * static_cast<float>(Screen::height());
    // With a half height of 5 units on a full 1080-pixel screen this gives 1080 / 10 = 108 pixels
    // per unit. A zero half height is left out to avoid the division.
    if (half > 0) VectorArt::fitScreen(pixels / (2 * half));
}

void RenderModule::onRender() {
    // Runs without a window too, so visibility callbacks work headless; only the interpolated
    // views are skipped there.
    updateVisibility(true, window_ != nullptr && !windowGone_);
    presentSeconds_ = 0;
    if (!window_ || windowGone_) return fitArtToScreen();
    Vec2 out = window_->outputSize();
    // Brings Screen up to date before it is used for drawing. An output size of zero is not passed
    // on.
    if (out.x > 0 && out.y > 0 &&
        (static_cast<int>(out.x) != Screen::width() || static_cast<int>(out.y) != Screen::height()))
        Screen::setSize(static_cast<int>(out.x), static_cast<int>(out.y));
    // Has to follow the size update, because it reads Screen's height.
    fitArtToScreen();
    // Black fills whatever part of the window no camera covers.
    SDL_SetRenderDrawColor(window_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(window_->renderer);
    drawPicture(*window_, true);
    if (gui_ && engine_.config().dev) {
        gui_->begin(Screen::size());
        engine_.runGui();
        gui_->end(*window_);
    }
    if (!capturePath_.empty()) {
        // Read before SDL_RenderPresent, after which the back buffer's content is no longer
        // defined. The panels are already drawn, so the capture includes them.
        Vec2 size = window_->outputSize();
        Image img(static_cast<int>(size.x), static_cast<int>(size.y));
        if (SDL_RenderReadPixels(window_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                                 img.width * 4) == 0) {
            // Alpha is every fourth byte, starting at index 3. It is set to opaque so that
            // blending leaves no see-through spots in the picture.
            for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
            img.savePng(capturePath_);
        } else {
            logError("cannot read the window back: ", SDL_GetError());
        }
        // Cleared after a failure too, so one request makes one attempt.
        capturePath_.clear();
    }
    // Only the present call is timed; with vsync it includes the wait for the display.
    const auto presenting = std::chrono::steady_clock::now();
    SDL_RenderPresent(window_->renderer);
    presentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - presenting).count();
}

// Collects this frame's geometry into list_, each batch tagged with the cameras that draw it, and
// ends by sorting it. `window` is false for offscreen pictures and matters only to the debug
// drawers.
void RenderModule::buildDrawList(bool window) {
    list_.clear();
    stats_ = {};
    // World units per pixel of each camera's picture, for the renderers it is the first to show.
    std::vector<float> pixelSizes;
    for (size_t i = 0; i < cameras_.size(); ++i)
        pixelSizes.push_back(drawnViews_[i].height() / std::max(cameras_[i]->pixelRect().height(), 1.0f));
    for (Renderer* r : Renderer::all()) {
        if (!r->drawnMask_ || !r->isActiveAndEnabled()) continue;
        // The lowest set bit is the first camera: mask 6, binary 110, gives 1. Empty masks were
        // skipped above, so a bit is there to find.
        const int firstCamera = std::countr_zero(r->drawnMask_);
        list_.setPixelSize(firstCamera < static_cast<int>(pixelSizes.size()) ? pixelSizes[firstCamera] : 1);
        Rect clip;
        bool clipped = false;
        // The resolver can veto a renderer by returning false; otherwise it may fill in a clip
        // rectangle and set `clipped`.
        if (clipResolver_ && !clipResolver_(*r, clip, clipped)) continue;
        // Marks where this renderer's batches begin, so tagFrom can label everything draw() adds,
        // however many batches that is.
        size_t first = list_.batchCount();
        list_.begin(r->sortingLayer, r->sortingOrder, r->transform().position().z, clipped ? &clip : nullptr);
        const DrawShift shift = Interpolation::shiftOf(r->transform());
        r->shifted_ = !shift.identity();
        if (r->shifted_) {
            // The image of the origin is the translation part; together with the cosine and sine
            // it makes the shift an Affine2.
            const Vec2 t = shift.apply({0, 0});
            r->drawShift_ = {shift.cos, shift.sin, -shift.sin, shift.cos, t.x, t.y};
        }
        r->draw(list_);
        // The shift applies only during draw(). Resetting it keeps calls made at other times on
        // the true pose.
        r->shifted_ = false;
        list_.tagFrom(first, r->drawnMask_);
        ++stats_.renderers;
    }
    auto& dd = debugDrawers();
    if (!dd.list.empty() && (window || dd.offscreen)) {
        Camera* main = Camera::main();
        // Debug shapes go to the main camera alone. When it is absent or not in this pass the mask
        // stays 0 and no camera draws them.
        uint64_t mask = 0;
        for (size_t i = 0; i < cameras_.size(); ++i)
            if (cameras_[i] == main) mask = uint64_t{1} << i;
        // Walks a copy, so a drawer may add or remove drawers while it runs.
        for (auto& [h, fn] : std::vector(dd.list)) {
            size_t first = list_.batchCount();
            // The highest layer and order put the debug shapes over the scene.
            list_.begin(INT_MAX, INT_MAX, -kInfinity);
            fn(list_);
            list_.tagFrom(first, mask);
        }
    }
    list_.sort();
}

// Draws the list once per camera: fill the background, map vertices to pixels, merge batches into
// calls, then send them. It relies on cameras_ and drawnViews_ matching, as updateVisibility
// leaves them when asked for a picture.
void RenderModule::drawPicture(Backend& b, bool window) {
    VectorArt::prepare();
    buildDrawList(window);
    SDL_Renderer* sr = b.renderer;
    const auto& verts = list_.vertices();
    const auto& idx = list_.indices();
    const auto& batches = list_.batches();
    for (size_t ci = 0; ci < cameras_.size(); ++ci) {
        Camera* cam = cameras_[ci];
        Rect pr = cam->pixelRect();
        SDL_Rect camClip{static_cast<int>(std::floor(pr.min.x)), static_cast<int>(std::floor(pr.min.y)),
                         static_cast<int>(std::ceil(pr.width())), static_cast<int>(std::ceil(pr.height()))};
        if (cam->clearFlags == ClearFlags::SolidColor) {
            SDL_Color c = toSdl(cam->backgroundColor);
            // Blending is off for the fill so the background replaces what lies beneath; it goes
            // back on for the shapes.
            SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sr, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(sr, &camClip);
            SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_BLEND);
        }
        Rect view = drawnViews_[ci];
        const float sx = pr.width() / std::max(view.width(), 1e-6f),
                    sy = pr.height() / std::max(view.height(), 1e-6f);
        // The resize also discards clipped corners appended for the previous camera, so the draw
        // list's indices match positions again.
        b.vertices.resize(verts.size());
        const auto& exact = list_.exactVertices();
        // Walks the exact ranges alongside the vertices, which needs them sorted by position. A
        // range holds `first` but not `end`, and its vertices escape the rounding below.
        auto nextExact = exact.begin();
        for (size_t i = 0; i < verts.size(); ++i) {
            const Vertex& v = verts[i];
            // World y points up and pixel y down, so y is measured from the view's top: in a view
            // from 0 to 10 drawn 100 pixels high, y = 8 lands 20 pixels down.
            SDL_FPoint at{pr.min.x + (v.position.x - view.min.x) * sx,
                          pr.min.y + (view.max.y - v.position.y) * sy};
            while (nextExact != exact.end() && nextExact->end <= i) ++nextExact;
            const bool keep = nextExact != exact.end() && nextExact->first <= i;
            if (b.software && !keep) {
                // Corners rounded to whole pixels here meet exactly wherever shapes share them;
                // truncated apart, neighbouring strips of one band leave a pixel open between them.
                at.x = std::round(at.x);
                at.y = std::round(at.y);
            }
            b.vertices[i] = {at,
                             toSdl(v.color),
                             // SDL refuses a whole textured call if any vertex of the array has a
                             // coordinate outside 0..1, even by a rounding error.
                             {math::clamp01(v.uv.x), math::clamp01(v.uv.y)}};
        }
        // The camera's batches in draw order, their indices laid end to end, so that neighbours
        // sharing texture and clip go out in one call. Only neighbours merge: what is drawn over
        // what stays as sorted.
        const uint64_t bit = uint64_t{1} << ci;
        b.indices.clear();
        b.calls.clear();
        for (const DrawBatch& batch : batches) {
            if (!(batch.tag & bit) || batch.indexCount == 0) continue;
            // A batch joins the previous call only if texture and clipping agree; the rectangles
            // are compared only when both are clipped.
            const bool joins = mergeBatches_ && !b.calls.empty() &&
                               b.calls.back().batch->texture == batch.texture &&
                               b.calls.back().batch->clipped == batch.clipped &&
                               (!batch.clipped || b.calls.back().batch->clip == batch.clip);
            if (!joins) b.calls.push_back({&batch, static_cast<uint32_t>(b.indices.size()), 0});
            const auto before = b.indices.size();
            if (b.software) {
                const uint32_t end = batch.firstIndex + batch.indexCount;
                // Steps through whole triangles; the bound keeps a leftover of one or two indices
                // from being read as one.
                for (uint32_t k = batch.firstIndex; k + 3 <= end; k += 3) {
                    // SDL's software renderer copies a textured pair laid 0-1-2, 0-2-3 on an upright
                    // rectangle as an image, and that copy crashed on a large one running off the
                    // picture; laid 0-1-3, 1-2-3 the pair is drawn as two triangles.
                    if (batch.texture && k + 6 <= end && overhangingRect(b.vertices, &idx[k], camClip)) {
                        const uint32_t a = idx[k];
                        // The same rectangle split along its other diagonal: 10-11-12, 10-12-13
                        // becomes 10-11-13, 11-12-13.
                        const uint32_t pair[6] = {a, a + 1, a + 3, a + 1, a + 2, a + 3};
                        addTriangle(b.vertices, b.indices, pair, camClip);
                        addTriangle(b.vertices, b.indices, pair + 3, camClip);
                        // Together with the loop's own step this skips all six indices of the
                        // pair.
                        k += 3;
                        continue;
                    }
                    addTriangle(b.vertices, b.indices, &idx[k], camClip);
                }
            } else {
                b.indices.insert(b.indices.end(), idx.begin() + batch.firstIndex,
                                 idx.begin() + batch.firstIndex + batch.indexCount);
            }
            // Counts what was really added, since addTriangle may drop a triangle or turn one into
            // several.
            b.calls.back().count += static_cast<uint32_t>(b.indices.size() - before);
        }
        for (const Backend::Call& call : b.calls) {
            if (call.count == 0) continue;
            const DrawBatch& first = *call.batch;
            SDL_Rect clip = camClip;
            if (first.clipped) {
                float x0 = pr.min.x + (first.clip.min.x - view.min.x) * sx,
                      x1 = pr.min.x + (first.clip.max.x - view.min.x) * sx;
                // The y axis flips, so the clip's upper world edge becomes the smaller pixel
                // coordinate.
                float y0 = pr.min.y + (view.max.y - first.clip.max.y) * sy,
                      y1 = pr.min.y + (view.max.y - first.clip.min.y) * sy;
                SDL_Rect m{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                           static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
                // The batch's clip is limited to the camera's own rectangle; a call with nothing
                // left inside it is skipped.
                if (!SDL_IntersectRect(&camClip, &m, &clip)) continue;
            }
            SDL_RenderSetClipRect(sr, &clip);
            SDL_Texture* tex = b.textureFor(first.texture);
            // The vertex pointer is taken only now, after clipping has finished growing the array,
            // which may have moved it.
            if (SDL_RenderGeometry(sr, tex, b.vertices.data(), static_cast<int>(b.vertices.size()),
                                   b.indices.data() + call.start, static_cast<int>(call.count)) != 0) {
                static bool told = false;
                if (!told) logError("drawing failed: ", SDL_GetError());
                told = true;
            }
            // Counts calls sent to SDL, summed over the cameras, so merging lowers the number.
            ++stats_.batches;
            stats_.triangles += call.count / 3;
        }
    }
    SDL_RenderSetClipRect(sr, nullptr);
}

// Draws the scene into an image of its own, leaving the window untouched. A width or height of
// zero or less means the current screen's.
Image RenderModule::renderImage(int width, int height) {
    const int oldW = Screen::width(), oldH = Screen::height();
    width = width > 0 ? width : oldW;
    height = height > 0 ? height : oldH;
    // A surface of the right size is reused along with the textures already uploaded to it.
    if (!offscreen_ || !offscreen_->surface || offscreen_->surface->w != width ||
        offscreen_->surface->h != height) {
        offscreen_.reset();
        auto b = std::make_unique<Backend>();
        b->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (b->surface) b->renderer = SDL_CreateSoftwareRenderer(b->surface);
        // Also catches a failed surface, since the renderer then stays null. Screen has not been
        // changed yet, so there is nothing to restore.
        if (!b->renderer) {
            logError("cannot draw offscreen: ", SDL_GetError());
            return {};
        }
        b->software = true;
        SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
        offscreen_ = std::move(b);
    }
    // The cameras' aspect follows the picture's size while it is drawn.
    Screen::setSize(width, height);
    updateVisibility(false, true);
    SDL_Renderer* sr = offscreen_->renderer;
    SDL_SetRenderDrawColor(sr, 0, 0, 0, 255);
    SDL_RenderClear(sr);
    drawPicture(*offscreen_, false);
    Image img(width, height);
    if (SDL_RenderReadPixels(sr, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), width * 4) != 0) {
        logError("cannot read the offscreen picture: ", SDL_GetError());
        // No return here, because Screen and the visibility masks must still be put back below.
        img = {};
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    Screen::setSize(oldW, oldH);
    // Recomputed for the restored size, so isVisibleFrom answers for the real screen again. No
    // callbacks are sent.
    updateVisibility(false);
    return img;
}

// ---- the public face ----

bool Window::isOpen() {
    return g_module && g_module->hasWindow();
}

bool Window::pumpEvents() {
    return g_module && g_module->pumpEvents();
}

// Paces the main loop and returns the seconds to advance by. Vsync already makes the present call
// wait, so sleeping is needed only without it.
double Window::waitNextFrame() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last{};
    constexpr double kFrame = 1.0 / 60;
    if (g_module && Engine::current().inBackground()) {
        // Nothing is drawn while the game is away: wait for the window's events instead of spinning.
        g_module->waitForEvents(0.1);
        // Moves the reference time along, so the time spent in the background does not arrive as
        // one huge step on return.
        last = Clock::now();
        return kFrame;
    }
    auto now = Clock::now();
    // The first call has no earlier frame to measure from and reports the nominal sixtieth of a
    // second.
    if (last == Clock::time_point{}) {
        last = now;
        return kFrame;
    }
    if (!(g_module && g_module->vsync())) {
        double spent = std::chrono::duration<double>(now - last).count();
        // After 10 ms of work about 6.7 ms are slept. The clock is then read again, because a
        // sleep can overrun and the result should be the real time.
        if (spent < kFrame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent));
            now = Clock::now();
        }
    }
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    return dt;
}

void RenderModule::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_->window, title.c_str());
}

void Window::handle(WindowEvent event) {
    if (g_module) g_module->handleWindowEvent(event);
}

double Window::lastPresentSeconds() {
    return g_module ? g_module->lastPresentSeconds() : 0;
}

std::string Window::driverName() {
    return g_module ? g_module->driverName() : std::string{};
}

void Window::captureNextFrame(const std::string& pngPath) {
    if (g_module) g_module->captureNextFrame(pngPath);
}

void Window::setTitle(const std::string& title) {
    if (g_module) g_module->setTitle(title);
}

Image renderToImage(int width, int height) {
    if (!g_module) {
        logError("no engine is running: nothing to draw");
        return {};
    }
    return g_module->renderImage(width, height);
}

bool screenshot(const std::string& pngPath, int width, int height) {
    Image img = renderToImage(width, height);
    // An empty image means that drawing failed, which has been logged already, so no file is
    // written.
    if (img.empty()) return false;
    if (!img.savePng(pngPath)) return false;
    log("screenshot written to ", pngPath);
    return true;
}

int DebugDraw::add(Drawer drawer) {
    auto& d = debugDrawers();
    d.list.emplace_back(d.next, std::move(drawer));
    // Returns the number just stored and moves on, so a removed drawer's handle is not given out
    // again.
    return d.next++;
}

void DebugDraw::remove(int handle) {
    // A handle that is not in the list removes nothing.
    std::erase_if(debugDrawers().list, [&](auto& p) { return p.first == handle; });
}

void DebugDraw::setInOffscreen(bool on) {
    debugDrawers().offscreen = on;
}

bool Renderer::isVisibleFrom(const Camera& camera) const {
    if (!g_module) return false;
    const auto& cams = g_module->passCameras();
    // Looks up the camera's bit from the last visibility pass. A camera that was not part of it,
    // such as one enabled since, gives false.
    for (size_t i = 0; i < cams.size(); ++i)
        if (cams[i] == &camera) return (seenMask_ >> i) & 1u;
    return false;
}

// PhysicsDebugDrawModule, registered with 105, tests Window::isOpen() in its constructor, so this
// module has to exist before it.
SKY_MODULE(RenderModule, 100);

}  // namespace sky
