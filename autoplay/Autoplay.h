// The automatic player: presses and releases the finger from what lies ahead of the dragon, as a
// plain player would. It looks at the ground under the dragon and a little ahead of it (raycasts on
// the ground layer), the dragon's height and speed and how long it has been underground:
// - in the air or on the surface it holds the finger to dive when the ground below is near and falls
//   away ahead (a valley to burrow into), or when the dragon has come to run on the surface;
// - underground it keeps diving until the dragon is deep enough or the ground ahead starts to rise,
//   then lets go, so the dragon shoots up the slope and out over the crest; it never stays down long
//   enough to run out of oxygen;
// - in the boss zone it goes for the bosses (the fight ends when their hit points run out): in the
//   air it dives onto a live boss close ahead, so the dragon's body passes through it; each bite
//   throws the boss ahead, and the bosses chase the dragon, so its dives and bursts meet them again.
//   It can also burst out under a boss or stay up to run into one (off by default: slow on the
//   surface, the dragon takes more of the bosses' fire). Underground the depth and time limits
//   still come first;
// - told to (endRuns), past the level's target distance it holds the finger for good instead, so
//   that the run ends under the ground;
// - in one run of a session (the second, by default) it leaves the run with the back key pressed
//   twice (the first press pauses, the second leaves), as a player who gives up would;
// - between runs it clicks through the menus: Play on the main page, and the way back to the main
//   page on the results page once its buttons have come in.
// It presses through the engine's input, exactly like the mouse button, so the run controller hands
// the finger to the dragon and the buttons take their clicks as they do for a person.
#pragma once

#include <optional>

#include "engine/core/Core.h"

class Car_;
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
        bool fightBosses = true;  // in the boss zone, go for the bosses
        float diveReach = 200;    // in the air, dive onto a boss this far ahead or nearer
        float burstReach = 0;     // underground, come up for a boss this far ahead or nearer
        float runReach = 0;       // in the air or on the surface, stay up for a boss this near
        bool endRuns = false;     // past the level's target distance, stay under ground until dead
        int leaveRun = 2;         // the run (1 the first) left with the back key twice; 0: none
        float leaveAt = 60;       // metres into that run the back key goes down
        int backGap = 30;         // frames between the two presses of the back key
        bool playMenus = true;    // between runs, click through the menus to the next run
    };

    Autoplay() = default;
    explicit Autoplay(Settings s) : settings_(s) {}

    // Decides for this frame and presses or releases the finger and the back key (before the frame
    // runs).
    void frame();
    // A new run began: its number in the session, 1 for the first.
    void newRun(int number);
    // Lets go of the finger (at the end of a session or when there is no dragon).
    void release();

    bool holding() const { return held_; }
    const Settings& settings() const { return settings_; }

    // Starts a run straight away, past the menus (tests that only want a run): the tutorial is marked
    // as shown, the screens go to the run page and, without a castle window to start from, the dragon
    // starts above the first terrain piece. Call it once the main scene has run its first frame (the
    // save loads then). False when there is no run controller.
    static bool startRun(sky::Engine& engine);
    // Marks the tutorial as shown, so that a run the player starts is not paused by it.
    static void skipTutorial();

    // The height of the ground (layer 8) at x, or nothing where there is no ground.
    static std::optional<float> groundAt(float x, float fromY);
    // The live boss (the hit points of a boss of the fight) nearest to x, within `behind` back and
    // `ahead` forward, or none.
    static const Car_* bossNear(float x, float behind, float ahead);
    // Whether the automatic player would hold the finger for this dragon now.
    bool wants(const Kulka& dragon) const;

    // The menu button the automatic player would click now (Play on the main page, back to the main
    // page on the results page), or nullptr when there is none to click.
    static sky::SceneObject* menuButton();
    // The screen point (pixels, y down) where a click reaches that button, if one does.
    static std::optional<sky::Vec2> clickSpot(const sky::SceneObject& button);

private:
    // What to do for the live boss of the fight nearest ahead within reach; nothing when there is
    // none, or it is not yet time to act.
    std::optional<bool> forBoss(const Kulka& dragon) const;
    // Presses and releases the back key while this run is being left; true while it is busy with it.
    bool leaveByBackKey();
    // Clicks the menu button once it has stood still for a moment; true while it is busy with it.
    bool clickMenus();

    Settings settings_;
    bool held_ = false;
    double changedAt_ = -1e9;  // scaled time of the last press or release
    int run_ = 0;              // the run's number in the session (0: not told)
    int backPresses_ = 0;      // back-key presses made in this run
    bool backHeld_ = false;
    long backAt_ = 0;  // frame of the last back-key press
    // The menu click: where the button was seen, for how many frames, and a press in progress.
    std::optional<sky::Vec2> menuSpot_;
    int menuStill_ = 0;
    bool menuHeld_ = false;
    long menuClickedAt_ = -1000;
    int resultsFrames_ = 0;  // frames on the results page with no button to click
};

}  // namespace skyburrow
