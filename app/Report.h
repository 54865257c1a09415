// What the executable asks of the game around the frame loop: the automatic player, the window's
// events, the screenshot and the one-line report.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace skyburrow {

struct RunFigures {
    unsigned long frames = 0;
    double totalMs = 0, maxMs = 0;
    void addFrame(double ms) {
        ++frames;
        totalMs += ms;
        if (ms > maxMs) maxMs = ms;
    }
};

// Called once after the engine has booted the main scene.
void startRun(sky::Engine& engine, bool autoplay);
// Called before every frame (the automatic player presses and releases the finger here).
void beforeFrame(sky::Engine& engine, bool autoplay);
// Called after every frame; false ends the loop (the window was closed).
bool afterFrame(sky::Engine& engine);
bool screenshot(sky::Engine& engine, const std::string& pngPath);
// One JSON line: distance, coins, levels, deaths, frames and frame times.
std::string reportLine(sky::Engine& engine, const RunFigures& figures);

}  // namespace skyburrow
