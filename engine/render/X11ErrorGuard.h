// Keeps X errors about the game's own window from ending the program (for the render module only).
//
// Xlib answers an error by printing it and exiting with status 1. When another program destroys the
// game's window, SDL's next request on it fails that way, and the game would end without closing
// its run or printing its report. While a guard is installed, errors that name the window are noted
// instead (the render module then quits as for a normal close) and every other error goes on to the
// handler that was there before. There is one window, so there is at most one guard at a time.
#pragma once

namespace sky {

class X11ErrorGuard {
public:
    // Installs the guard for an SDL window; it does nothing when the window is not an X11 one.
    explicit X11ErrorGuard(void* sdlWindow);
    // Hands errors still on their way in to the guard, then puts the previous handler back.
    ~X11ErrorGuard();
    X11ErrorGuard(const X11ErrorGuard&) = delete;
    X11ErrorGuard& operator=(const X11ErrorGuard&) = delete;

    // An error named the window: it is gone (destroyed by another program).
    bool windowGone() const;
    // Call before SDL destroys a window that is gone: SDL first hides a window it believes shown and
    // waits for the server to report it unmapped, which may never come for a destroyed window. This
    // hands SDL the report it waits for.
    void beforeDestroyingGoneWindow();

private:
    bool installed_ = false;
};

}  // namespace sky
