// The headless game every test drives: boots a content folder's main scene with a temporary data
// folder and a fixed seed, steps frames of a fixed frame time, and injects the finger, keys and the
// phone SDK's messages. Nothing sleeps: time passes only by stepping.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/testing/TempFolder.h"

namespace sky::test {

struct GameOptions {
    std::filesystem::path contentDir = SKY_CONTENT_DIR;
    uint64_t seed = 1;
    double frameTime = 1.0 / 60;
    bool loadMainScene = true;
    std::string mainScene = "Main";
    // An existing folder to use as the data folder (kept afterwards); empty: a fresh temporary one.
    std::filesystem::path dataDir;
    // Echo the game's log to standard error (off: tests read it from the capture).
    bool echoLog = false;
    // The engine's simulateSdk setting (the program's --simulate-sdk).
    bool simulateSdk = false;
};

class HeadlessGame {
public:
    explicit HeadlessGame(GameOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void step(int frames = 1) { engine_->step(frames); }
    void advance(double seconds) { engine_->advance(seconds); }
    // Steps until `done` holds or `maxSeconds` of frame time pass; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, double maxSeconds);

    // The finger, at a screen position (pixels, y down); the default is the middle of the screen.
    void pressFinger(Vec2 at = {640, 360});
    void releaseFinger(Vec2 at = {640, 360});
    void pressKey(Key k) { Input::pressKey(k); }
    void releaseKey(Key k) { Input::releaseKey(k); }
    // Press, one frame, release, one frame.
    void tapKey(Key k);
    void tapFinger(Vec2 at = {640, 360});
    // A message from the phone SDK, delivered between frames.
    void nativeMessage(std::string object, std::string method, std::string arg = {});

    SceneObject* find(std::string_view nameOrPath) const { return engine_->find(nameOrPath); }
    template <class T>
    T* findObjectOfType() const {
        return engine_->findObjectOfType<T>();
    }
    const std::vector<LogLine>& log() const { return Log::lines(); }
    bool logContains(std::string_view fragment) const { return Log::contains(fragment); }

private:
    // The data folder made for this game when none was given; it goes after the engine.
    std::optional<TempFolder> ownDataDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sky::test
