#include "app/Report.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "autoplay/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "run/Master.h"
#include "services/PlayerManager.h"

namespace skyburrow {

namespace {

// The program starts one run itself once the main scene has booted (and the save has loaded, in the
// first frame) and plays it until the session ends; a run is not restarted. The report covers that
// one run: its distance is the distance at the first death when the dragon died (the dragon flies on
// with no life), else the distance at the end.
// stand-in: the menus, the run's teardown and the dragon's death sequence
struct Session {
    bool started = false;
    Autoplay player;
    int deaths = 0;
    bool dying = false;  // the current life's death is being handled
    std::optional<float> distanceAtDeath;
};

Session& session() {
    static Session s;
    return s;
}

}  // namespace

void startRun(sky::Engine&, bool) {
    session() = Session{};
}

void beforeFrame(sky::Engine& engine, bool autoplay) {
    Session& s = session();
    if (!s.started) {
        if (engine.time().frameCount >= 1) {
            s.started = true;
            Autoplay::startRun(engine);
        }
        return;
    }
    if (const Master* master = Master::instance.get()) {
        if (master->KoniezZyciaB && !s.dying) {
            ++s.deaths;
            if (!s.distanceAtDeath) s.distanceAtDeath = master->Dystans;
        }
        s.dying = master->KoniezZyciaB;
    }
    if (autoplay) s.player.frame();
}

bool afterFrame(sky::Engine&) {
    return true;
}

bool screenshot(sky::Engine&, const std::string& pngPath, int width, int height) {
    return sky::screenshot(pngPath, width, height);
}

std::string reportLine(sky::Engine&, const RunFigures& f) {
    const Session& s = session();
    const Master* master = Master::instance.get();
    const PlayerManager* run = PlayerManager::instance.get();
    nlohmann::json j;
    j["distance"] = s.distanceAtDeath ? *s.distanceAtDeath : master ? master->Dystans : 0;
    j["coins"] = run ? run->getCoinCollected() : 0;
    j["levels"] = master ? master->ListZdobLewExp.size() : 0;
    j["deaths"] = s.deaths;
    j["frames"] = f.frames;
    j["frame_ms_mean"] = f.meanMs();
    j["frame_ms_p99"] = f.percentileMs(0.99);
    j["frame_ms_max"] = f.maxMs;
    j["frame_present_ms_mean"] = f.presentMeanMs();
    return j.dump();
}

}  // namespace skyburrow
