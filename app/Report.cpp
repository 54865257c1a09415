#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace skyburrow {

void startRun(sky::Engine&, bool) {}

void beforeFrame(sky::Engine&, bool) {}

bool afterFrame(sky::Engine&) { return true; }

bool screenshot(sky::Engine&, const std::string& pngPath) { return sky::screenshot(pngPath); }

std::string reportLine(sky::Engine&, const RunFigures& f) {
    nlohmann::json j;
    j["distance"] = 0;
    j["coins"] = 0;
    j["levels"] = 0;
    j["deaths"] = 0;
    j["frames"] = f.frames;
    j["frame_ms_mean"] = f.frames ? f.totalMs / static_cast<double>(f.frames) : 0.0;
    j["frame_ms_max"] = f.maxMs;
    return j.dump();
}

}  // namespace skyburrow
