// What the game does when the window system acts on its window: minimised or hidden, the game goes
// to the background and stands still until the window is back; destroyed by another program, it
// ends as for a normal quit. Window events are injected as the window system would send them, first
// through Window::handle, then as SDL events into a window of SDL's dummy video driver.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "support/SilentWav.h"
#include "support/TempContent.h"

using namespace sky;

// Counts frames and what it hears of pauses.
class PauseProbe : public Component {
public:
    int frames = 0;
    std::vector<bool> pauses;
    void onFrame() override { ++frames; }
    void onPause(bool paused) override { pauses.push_back(paused); }
};
SKY_COMPONENT(PauseProbe) {}

namespace {

// A scene that shows time passing in every way: frames, game time, a moving body, a looping sound.
struct WindowFixture : ::testing::Test {
    void boot(bool headless) {
        testsupport::writeSilentWav(content.dir() / "sounds" / "Hum.wav", 1, 8000);
        AudioClip::releaseUnused();  // an earlier test's "Hum" lay in a folder that is gone
        EngineConfig cfg;
        cfg.loadMainScene = false;
        cfg.contentDir = content.dir();
        cfg.headless = headless;
        engine = std::make_unique<Engine>(cfg);
        SceneObject* o = engine->createObject("Thing");
        probe = o->addComponent<PauseProbe>();
        body = o->addComponent<Rigidbody>();
        body->setGravityScale(0);
        body->setVelocity({100, 0});
        o->addComponent<AudioListener>();
        sound = o->addComponent<AudioSource>();
        sound->clip = AudioClip::load("Hum");
        ASSERT_TRUE(sound->clip) << "the test's sound is missing";
        sound->loop = true;
        sound->play();
        engine->step(10);
    }
    // Everything that moves with time, to compare before and after.
    struct Moment {
        uint64_t frame;
        double time;
        int frames;
        float x, sound;
        bool operator==(const Moment&) const = default;
    };
    Moment now() const {
        return {engine->time().frameCount, engine->time().time, probe->frames, body->transform().position().x,
                sound->time()};
    }
    void expectStandsStill(const char* while_) {
        SCOPED_TRACE(while_);
        const Moment before = now();
        engine->step(120);
        EXPECT_TRUE(now() == before) << "time ran on";
        EXPECT_TRUE(engine->inBackground());
    }
    void expectRuns(const char* while_) {
        SCOPED_TRACE(while_);
        const Moment before = now();
        engine->step(30);
        const Moment after = now();
        EXPECT_EQ(after.frame, before.frame + 30);
        EXPECT_GT(after.time, before.time);
        EXPECT_EQ(after.frames, before.frames + 30);
        EXPECT_GT(after.x, before.x);
        EXPECT_FALSE(engine->inBackground());
    }

    testsupport::TempContent content;
    std::unique_ptr<Engine> engine;
    PauseProbe* probe = nullptr;
    Rigidbody* body = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(WindowFixture, AwayFromTheScreenTheGameStandsStillUntilTheWindowIsBack) {
    boot(true);
    struct Case {
        const char* name;
        WindowEvent away, back;
    };
    const Case cases[] = {{"minimised and restored", WindowEvent::Minimised, WindowEvent::Restored},
                          {"hidden and shown", WindowEvent::Hidden, WindowEvent::Shown},
                          {"minimised and shown", WindowEvent::Minimised, WindowEvent::Shown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->pauses.clear();
        Input::pressPointer({640, 360});
        engine->step();
        Window::handle(c.away);
        Window::handle(c.away);  // window systems often say it twice (hidden, then minimised)
        expectStandsStill("in the background");
        EXPECT_TRUE(sound->isPlaying()) << "the sound holds where it was";
        Window::handle(c.back);
        EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
        expectRuns("back on the screen");
        EXPECT_FALSE(Input::pointerHeld()) << "the finger was lifted, as a phone cancels a touch";
    }
    // Focus alone (another window in front) does not pause the game.
    Window::handle(WindowEvent::FocusLost);
    expectRuns("without focus");
    Window::handle(WindowEvent::FocusGained);
}

TEST_F(WindowFixture, AWindowDestroyedFromOutsideEndsAsANormalQuit) {
    boot(true);
    Window::handle(WindowEvent::Minimised);
    Window::handle(WindowEvent::DestroyedOutside);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_FALSE(engine->inBackground()) << "no window can bring it back";
    EXPECT_TRUE(Log::contains("destroyed by another program"));
}

// The same through SDL's own events, on a window of SDL's dummy video driver.
struct DummyWindowFixture : WindowFixture {
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        boot(false);
        if (!Window::isOpen()) GTEST_SKIP() << "SDL's dummy video driver gives no window here";
    }
    void push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    void pushFinger(Uint32 type, SDL_FingerID finger) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        SDL_PushEvent(&e);
    }
};

TEST_F(DummyWindowFixture, MinimisingThroughSdlWaitsForTheRestoreInsteadOfRunningFrames) {
    const bool mixer = AudioLog::usingMixer();  // SDL's dummy sound driver plays into nothing
    if (mixer) {
        ASSERT_GT(Mix_Playing(-1), 0);
    }
    push(SDL_WINDOWEVENT_MINIMIZED);
    engine->step();  // the frame's input step hears it
    expectStandsStill("minimised");
    if (mixer) {
        EXPECT_EQ(Mix_Paused(-1), Mix_Playing(-1)) << "the mixer holds every sound";
    }
    push(SDL_WINDOWEVENT_RESTORED);
    // The frame loop waits for the window's events while the game is away, and a frame after it
    // is a frame's length, not the time away.
    EXPECT_NEAR(Window::waitNextFrame(), 1.0 / 60, 1e-9);
    expectRuns("restored");
    if (mixer) {
        EXPECT_EQ(Mix_Paused(-1), 0);
    }
}

TEST_F(DummyWindowFixture, AHeldTouchLiftsWhenItsOwnFingerDoes) {
    pushFinger(SDL_FINGERDOWN, 7);
    engine->step();
    EXPECT_TRUE(Input::pointerHeld());
    pushFinger(SDL_FINGERMOTION, 7);
    engine->step();
    EXPECT_TRUE(Input::pointerHeld());
    pushFinger(SDL_FINGERUP, 7);
    engine->step();
    EXPECT_FALSE(Input::pointerHeld()) << "the touch that pressed must release, frames later too";
}

TEST_F(DummyWindowFixture, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine->step();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
