// What the executable asks of the game around the frame loop: the automatic player, the window's
// events, the screenshot and the one-line report.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace skyburrow {

// What a run's frames cost: the game's own work, without the automatic player's look ahead and
// without handing the picture to the display (with vsync, mostly the wait for the flip), which is
// counted apart. The work is kept as a histogram of buckets 1 % wide from a microsecond to ten
// seconds, so an hour of frames takes no more room than a minute and the percentile is within 1 %.
struct RunFigures {
    unsigned long frames = 0;
    double totalMs = 0, maxMs = 0, presentMs = 0;

    void addFrame(double workMs, double presentingMs = 0) {
        workMs = std::max(0.0, workMs);
        ++frames;
        totalMs += workMs;
        presentMs += presentingMs;
        maxMs = std::max(maxMs, workMs);
        ++buckets_[bucketOf(workMs)];
    }
    double meanMs() const { return frames ? totalMs / static_cast<double>(frames) : 0.0; }
    double presentMeanMs() const { return frames ? presentMs / static_cast<double>(frames) : 0.0; }
    // The work that `fraction` of the frames stayed within (0.99: the 99th percentile).
    double percentileMs(double fraction) const {
        if (!frames) return 0;
        const double wanted = std::ceil(fraction * static_cast<double>(frames));
        double seen = 0;
        for (size_t i = 0; i < buckets_.size(); ++i) {
            seen += buckets_[i];
            // The last bucket holds everything longer: its top is the worst frame.
            if (seen >= wanted) return i + 1 < buckets_.size() ? std::min(maxMs, bucketTop(i)) : maxMs;
        }
        return maxMs;
    }

private:
    static constexpr double kFirstMs = 1e-3, kStep = 1.01;
    static constexpr size_t kBuckets = 1621;  // 1.01^1620 is ten million: up to ten seconds
    static size_t bucketOf(double ms) {
        if (!(ms > kFirstMs)) return 0;
        return std::min(kBuckets - 1, static_cast<size_t>(std::log(ms / kFirstMs) / std::log(kStep)) + 1);
    }
    static double bucketTop(size_t i) { return kFirstMs * std::pow(kStep, static_cast<double>(i)); }
    std::array<uint32_t, kBuckets> buckets_{};
};

// Called once after the engine has booted the main scene: a new session of runs.
void startRun(sky::Engine& engine, bool autoplay);
// Called before every frame: the session starts runs one after another (the automatic player presses
// and releases the finger here).
void beforeFrame(sky::Engine& engine, bool autoplay);
// Called after every frame; false ends the loop (the window was closed).
bool afterFrame(sky::Engine& engine);
// Writes a PNG of the scene as it stands, `width` x `height` pixels (0: the window's size).
bool screenshot(sky::Engine& engine, const std::string& pngPath, int width = 0, int height = 0);
// One JSON line: the session's distance, coins and levels over all its runs, its deaths, the enemies
// it killed, every run's distance, coins, levels and end ("runs"), frames, the frames' work (mean,
// 99th percentile, worst) and the mean time of handing pictures to the display.
std::string reportLine(sky::Engine& engine, const RunFigures& figures);

}  // namespace skyburrow
