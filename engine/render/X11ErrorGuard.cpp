/*
 * Routes Xlib's errors through a handler that records those naming the guarded window and forwards
 * the rest. Xlib's error handler is process-wide and takes no user pointer, so the state sits in
 * one global shared by the handler and the guard's methods. Builds without X11 get stubs that
 * report no window as gone.
 */
#include "engine/render/X11ErrorGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace sky {

#if defined(SKY_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)

namespace {
struct Guarded {
    Display* display = nullptr;
    ::Window window = 0;
    XErrorHandler previous = nullptr;
    bool gone = false;
};
Guarded g_guarded;

int onXError(Display* display, XErrorEvent* error) {
    if (g_guarded.window != 0 && error->resourceid == g_guarded.window) {
        g_guarded.gone = true;
        return 0;
    }
    return g_guarded.previous ? g_guarded.previous(display, error) : 0;
}
}  // namespace

X11ErrorGuard::X11ErrorGuard(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A non-null display marks a guard as active, so a second one stays uninstalled and its
    // destructor leaves the first alone.
    if (g_guarded.display || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    g_guarded = {info.info.x11.display, info.info.x11.window, nullptr, false};
    g_guarded.previous = XSetErrorHandler(onXError);
    installed_ = true;
}

X11ErrorGuard::~X11ErrorGuard() {
    if (!installed_) return;
    // X errors arrive asynchronously; this round trip delivers pending ones while onXError is
    // still installed.
    XSync(g_guarded.display, False);
    XSetErrorHandler(g_guarded.previous);
    g_guarded = {};
}

bool X11ErrorGuard::windowGone() const {
    return installed_ && g_guarded.gone;
}

void X11ErrorGuard::beforeDestroyingGoneWindow() {
    if (!windowGone()) return;
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = g_guarded.display;
    unmapped.xunmap.event = g_guarded.window;
    unmapped.xunmap.window = g_guarded.window;
    XPutBackEvent(g_guarded.display, &unmapped);
}

#else

X11ErrorGuard::X11ErrorGuard(void*) {}
X11ErrorGuard::~X11ErrorGuard() = default;
bool X11ErrorGuard::windowGone() const {
    return false;
}
void X11ErrorGuard::beforeDestroyingGoneWindow() {}

#endif

}  // namespace sky
