// The render module: the window, the visibility pass of every frame and the drawing of pictures.
// Game code uses Window.h; this header is for the engine's own modules (the UI hooks in).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace sky {

class Engine;
class Renderer;
class Camera;
class X11ErrorGuard;

class RenderModule : public Module {
public:
    explicit RenderModule(Engine& engine);
    ~RenderModule() override;
    static RenderModule* current();

    void onPhysicsStep(float step) override;
    void onRender() override;
    void onFrameEnd() override;
    void onShutdown() override;

    bool hasWindow() const;
    bool vsync() const;
    // Works out which renderers each camera sees and, with `notify`, sends the visibility callbacks;
    // with `picture`, also which of them a picture draws (see drawnView).
    void updateVisibility(bool notify = true, bool picture = false);
    // The world rectangle a picture shows through the camera: its view moved and zoomed between
    // physics steps as the camera's rig and size are (see engine/core/Interpolation.h). Renderers in
    // it or in the camera's real view are drawn, so that nothing is cut early at an edge.
    Rect drawnView(const Camera& camera) const;
    // The cameras of the last visibility pass, in drawing order.
    const std::vector<Camera*>& passCameras() const { return cameras_; }
    void setTitle(const std::string& title);
    void captureNextFrame(std::string path) { capturePath_ = std::move(path); }
    // Draws the scene offscreen into an image of this size.
    Image renderImage(int width, int height);
    bool pumpEvents();
    // Acts on what the window system says of the window (see Window::handle).
    void handleWindowEvent(WindowEvent event);
    // Waits up to `seconds` for the window's next event, then handles what came.
    void waitForEvents(double seconds);
    double lastPresentSeconds() const { return presentSeconds_; }
    const std::string& driverName() const { return driver_; }

    // How a renderer is clipped or hidden by the interface's masks: returns false to skip drawing it;
    // sets `clip` (world space) and `clipped` when a mask clips it.
    using ClipResolver = std::function<bool(const Renderer&, Rect& clip, bool& clipped)>;
    void setClipResolver(ClipResolver r) { clipResolver_ = std::move(r); }
    // Runs before each visibility pass (the interface lays itself out there).
    void setBeforeVisibility(std::function<void()> fn) { beforeVisibility_ = std::move(fn); }

    // Figures of the last picture: draw calls (batches that share texture and clip, next to each
    // other in draw order, go in one), triangles and renderers drawn.
    struct Stats {
        size_t batches = 0, triangles = 0, renderers = 0;
    };
    // Whether neighbouring batches share draw calls (on; off only to compare pictures and costs).
    void setMergeBatches(bool on) { mergeBatches_ = on; }
    const Stats& lastStats() const { return stats_; }

    struct Backend;

private:
    void drawPicture(Backend& target, bool window);
    void buildDrawList(bool window);
    void fitArtToScreen();
    Engine& engine_;
    std::unique_ptr<Backend> window_;
    std::unique_ptr<Backend> offscreen_;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<Rect> drawnViews_;  // of cameras_, at the last visibility pass for a picture
    ClipResolver clipResolver_;
    std::function<void()> beforeVisibility_;
    Stats stats_;
    std::string capturePath_;
    struct Gui;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<X11ErrorGuard> xguard_;
    bool mergeBatches_ = true;
    bool windowGone_ = false;  // destroyed by another program: nothing more is drawn into it
    double presentSeconds_ = 0;
    std::string driver_;
};

}  // namespace sky
