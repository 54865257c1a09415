/*
 * Builds an engine configuration from the test's options, owns the engine started with it, and
 * turns test calls into global Input state and engine steps. The log is global too, so setting up
 * a game clears what an earlier one captured.
 */
#include "engine/testing/HeadlessGame.h"

namespace sky::test {

HeadlessGame::HeadlessGame(GameOptions options) {
    Log::clear();
    Log::setEcho(options.echoLog);
    if (options.dataDir.empty()) {
        ownDataDir_.emplace();
        dataDir_ = ownDataDir_->dir();
    } else {
        dataDir_ = options.dataDir;
    }
    EngineConfig cfg;
    cfg.contentDir = options.contentDir;
    cfg.dataDir = dataDir_;
    cfg.seed = options.seed;
    cfg.frameTime = options.frameTime;
    cfg.loadMainScene = options.loadMainScene;
    cfg.mainScene = options.mainScene;
    cfg.simulateSdk = options.simulateSdk;
    cfg.headless = true;
    engine_ = std::make_unique<Engine>(cfg);
}

HeadlessGame::~HeadlessGame() {
    // Ends the engine while its data folder still exists and the chosen echo setting still holds.
    engine_.reset();
    Log::setEcho(true);
}

bool HeadlessGame::stepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = engine_->time().unscaledTime + maxSeconds;
    while (!done()) {
        // The condition is asked before the clock, so one that comes true on the very last frame
        // still counts, and a maxSeconds of 0 asks once without stepping.
        if (engine_->time().unscaledTime >= end) return false;
        engine_->step();
    }
    return true;
}

void HeadlessGame::pressFinger(Vec2 at) {
    Input::pressPointer(at);
}
void HeadlessGame::releaseFinger(Vec2 at) {
    Input::releasePointer(at);
}

void HeadlessGame::tapKey(Key k) {
    Input::pressKey(k);
    step();
    Input::releaseKey(k);
    step();
}

void HeadlessGame::tapFinger(Vec2 at) {
    pressFinger(at);
    step();
    releaseFinger(at);
    step();
}

void HeadlessGame::nativeMessage(std::string object, std::string method, std::string arg) {
    engine_->queueNativeMessage(std::move(object), std::move(method), std::move(arg));
}

}  // namespace sky::test
