/*
 * Joins the frame loop to one Session kept for the whole process. startRun replaces that session,
 * beforeFrame makes one if none exists and lets it act ahead of the engine's frame, and reportLine
 * merges its runs with the loop's frame figures into JSON. Only beforeFrame uses its engine
 * argument.
 */
#include "app/Report.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "autoplay/Session.h"
#include "enemies/Kills.h"
#include "engine/render/Window.h"
#include "run/TrigerDragon.h"

namespace skyburrow {

namespace {

// The program's runs, one after another (autoplay/Session.h).
std::optional<Session>& session() {
    static std::optional<Session> s;
    return s;
}

}  // namespace

void startRun(sky::Engine&, bool autoplay) {
    // emplace destroys the previous session first, so that session's runs no longer count in
    // reportLine.
    session().emplace(autoplay);
}

void beforeFrame(sky::Engine& engine, bool autoplay) {
    if (!session()) startRun(engine, autoplay);
    session()->beforeFrame(engine);
}

bool afterFrame(sky::Engine&) {
    return true;
}

bool screenshot(sky::Engine&, const std::string& pngPath, int width, int height) {
    return sky::screenshot(pngPath, width, height);
}

std::string reportLine(sky::Engine&, const RunFigures& f) {
    // With no session yet the list is empty and the three sums stay 0.
    const std::vector<Session::Run> runs = session() ? session()->runs() : std::vector<Session::Run>{};
    nlohmann::json j;
    int distance = 0, coins = 0, levels = 0;
    // Made an array up front so that no runs print as [] and not as null.
    nlohmann::json each = nlohmann::json::array();
    for (const Session::Run& r : runs) {
        distance += r.distance;
        coins += r.coins;
        levels += r.levels;
        each.push_back({{"distance", r.distance},
                        {"coins", r.coins},
                        {"levels", r.levels},
                        {"end", Session::endName(r.end)}});
    }
    j["distance"] = distance;
    j["coins"] = coins;
    j["levels"] = levels;
    j["deaths"] = session() ? session()->deaths() : 0;
    j["kills"] = enemykills::total();
    j["destructions"] = TrigerDragon::totalSmashed();
    j["runs"] = each;
    j["frames"] = f.frames;
    j["frame_ms_mean"] = f.meanMs();
    j["frame_ms_p99"] = f.percentileMs(0.99);
    j["frame_ms_max"] = f.maxMs;
    j["frame_present_ms_mean"] = f.presentMeanMs();
    return j.dump();
}

}  // namespace skyburrow
