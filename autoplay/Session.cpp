/*
 * Watches the run controller's flags before each frame and turns their changes into a list of
 * runs. When GameOn goes up a run opens, and when it goes down the figures read at that moment are
 * stored with the way it ended. A run still in progress is read live instead, so its figures are
 * as fresh as the call. The automatic player acts last, once a new run has been announced to it.
 */
#include "autoplay/Session.h"

#include "run/Master.h"
#include "services/PlayerManager.h"

namespace skyburrow {

Session::Session(bool autoplay, Autoplay::Settings settings) : autoplay_(autoplay), player_(settings) {}

const char* Session::endName(End end) {
    switch (end) {
        case End::Playing:
            return "playing";
        case End::Death:
            return "death";
        case End::Left:
            return "left";
        case End::Other:
            return "other";
    }
    return "other";
}

Session::Run Session::current() {
    Run r;
    const Master* master = Master::instance.get();
    const PlayerManager* model = PlayerManager::instance.get();
    if (master) {
        r.distance = static_cast<int>(master->Dystans);
        r.levels = static_cast<int>(master->ListZdobLewExp.size());
    }
    if (model) r.coins = model->getCoinCollected();
    return r;
}

std::vector<Session::Run> Session::runs() const {
    std::vector<Run> all = ended_;
    if (inRun_) all.push_back(current());
    return all;
}

void Session::beforeFrame(sky::Engine& engine) {
    if (!started_) {
        if (engine.time().frameCount < 1) return;
        started_ = true;
        // The save has loaded. The tutorial has no way on yet: every run is played as if it was seen.
        Autoplay::skipTutorial();
    }
    const Master* master = Master::instance.get();
    if (!master) return;
    // Counts on the change from clear to set, since the flag can stay set over many frames. It has
    // to clear before another death counts.
    if (master->KoniezZyciaB && !dying_) ++deaths_;
    dying_ = master->KoniezZyciaB;

    if (!inRun_ && master->GameOn) {
        inRun_ = true;
        dying_ = master->KoniezZyciaB;
        const int number = static_cast<int>(ended_.size()) + 1;
        sky::log("Session: run ", number, " starts");
        player_.newRun(number);
    }
    if (inRun_ && !master->GameOn) {
        Run r = current();
        switch (master->lastRunEnd()) {
            case Master::RunEnd::Death:
                r.end = End::Death;
                break;
            case Master::RunEnd::Left:
                r.end = End::Left;
                break;
            case Master::RunEnd::None:
                r.end = End::Other;
                break;
        }
        sky::log("Session: run ", ended_.size() + 1, " ended (", endName(r.end), ") at ", r.distance,
                 " m with ", r.coins, " coins");
        ended_.push_back(r);
        inRun_ = false;
    }

    // Not reached on frames without a Master, so the player decides nothing then.
    if (autoplay_) player_.frame();
}

}  // namespace skyburrow
