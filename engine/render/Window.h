// The window and the pictures made of the scene.
//
// With EngineConfig::headless false the render module opens an SDL2 window (1280x720, resizable,
// full screen with EngineConfig::fullscreen, vsync where available) and draws every frame into it in
// the render step. Headless runs, and runs where no display can be opened, have no window; cameras
// still work out visibility. Pictures can be made in every run: renderToImage() draws the scene as it
// stands with SDL's software renderer onto a surface, without any display.
//
// The frame loop in app/main.cpp:
//     while (!engine.quitRequested()) {
//         double dt = sky::Window::waitNextFrame();   // real seconds since the last frame
//         if (engine.inBackground()) continue;         // minimised: nothing runs
//         engine.frame(dt);                            // polls window events in its input step
//     }
//     if (!screenshotPath.empty()) sky::screenshot(screenshotPath);
// Closing the window, or another program destroying it, asks the engine to quit (Engine::quit);
// focus changes reach the components through Engine::broadcastFocus (losing focus also lets go of
// the finger and every key); minimising or hiding the window sends the game to the background
// (Engine::setInBackground: nothing runs and sound holds until the window is back).
#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace sky {

class DrawList;

// What the window system says of the window. The render module hears them from SDL; tests inject
// them through Window::handle as if it had.
enum class WindowEvent {
    Minimised,
    Hidden,
    Restored,
    Shown,
    FocusLost,
    FocusGained,
    CloseAsked,        // the window's close button, or the window manager's close
    DestroyedOutside,  // another program destroyed the window
};

class Window {
public:
    // A window is open (false in headless runs and without a display).
    static bool isOpen();
    // Handles the window's pending events now (the engine's input step does this every frame);
    // returns false once the window has been closed.
    static bool pumpEvents();
    // Paces the loop: returns the real seconds since the previous call (1/60 on the first), waiting
    // for the rest of a 1/60 s frame when vsync does not pace the window.
    // While the game is in the background it waits for the window's events instead (and the time
    // away is not counted as a frame's).
    static double waitNextFrame();
    // Handles a window event as if the window system had sent it (also in headless runs).
    static void handle(WindowEvent event);
    // Real seconds the last frame spent handing its picture to the display (with vsync, mostly the
    // wait for the flip); 0 without a window. A frame's cost is its time without this.
    static double lastPresentSeconds();
    // The SDL render driver the window is drawn with ("opengl", "software"...); empty without one.
    static std::string driverName();
    static void setTitle(const std::string& title);
    // Writes the window's next frame, as drawn (developer panels included), to a PNG file.
    static void captureNextFrame(const std::string& pngPath);
};

// Draws the scene as the last frame left it, offscreen, width x height pixels (0: the screen's size).
Image renderToImage(int width = 0, int height = 0);
// renderToImage() written to a PNG file; false (logged) when the file cannot be written.
bool screenshot(const std::string& pngPath, int width = 0, int height = 0);

// Extra world-space drawing on top of the scene in the window (collider outlines with --dev, tools).
// A drawer is called once per picture with the list already keyed to draw over everything.
class DebugDraw {
public:
    using Drawer = std::function<void(DrawList&)>;
    static int add(Drawer drawer);  // returns a handle for remove()
    static void remove(int handle);
    // Also draw into offscreen pictures (off by default: screenshots show the game).
    static void setInOffscreen(bool on);
};

}  // namespace sky
