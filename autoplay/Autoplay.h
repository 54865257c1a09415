// The automatic player: presses and releases the finger from what lies ahead of the dragon, as a
// plain player would. It looks at the ground under the dragon and a little ahead of it (raycasts on
// the ground layer), the dragon's height and speed and how long it has been underground:
// - in the air or on the surface it holds the finger to dive when the ground below is near and falls
//   away ahead (a valley to burrow into), or when the dragon has come to run on the surface;
// - underground it keeps diving until the dragon is deep enough or the ground ahead starts to rise,
//   then lets go, so the dragon shoots up the slope and out over the crest; it never stays down long
//   enough to run out of oxygen.
// It presses through the engine's input, exactly like the mouse button, so the run controller hands
// the finger to the dragon as it does for a person.
#pragma once

#include <optional>

#include "engine/core/Core.h"

class Kulka;

namespace skyburrow {

class Autoplay {
public:
    struct Settings {
        float lookAhead = 0.45f;  // seconds of forward speed to look ahead
        float diveHeight = 140;   // dive when the ground is closer than this below a falling dragon
        float maxDepth = 200;     // let go below this depth
        float maxUnder = 1.3f;    // seconds underground before letting go whatever comes
        float riseAhead = 12;     // the ground ahead higher by this: come up for the crest
        float minHold = 0.12f;    // seconds a press or a release lasts at least
    };

    Autoplay() = default;
    explicit Autoplay(Settings s) : settings_(s) {}

    // Decides for this frame and presses or releases the finger (before the frame runs).
    void frame();
    // Lets go of the finger (at the end of a session or when there is no dragon).
    void release();

    bool holding() const { return held_; }
    const Settings& settings() const { return settings_; }

    // Starts a run straight away: the tutorial is marked as shown, the screens go to the run page and,
    // without a castle window to start from, the dragon starts above the first terrain piece. Call it
    // once the main scene has run its first frame (the save loads then). False when there is no run
    // controller.
    // stand-in: the menus' Play button, and the tutorial
    static bool startRun(sky::Engine& engine);

    // The height of the ground (layer 8) at x, or nothing where there is no ground.
    static std::optional<float> groundAt(float x, float fromY);
    // Whether the automatic player would hold the finger for this dragon now.
    bool wants(const Kulka& dragon) const;

private:
    Settings settings_;
    bool held_ = false;
    double changedAt_ = -1e9;  // scaled time of the last press or release
};

}  // namespace skyburrow
