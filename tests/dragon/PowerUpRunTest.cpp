// Power-ups in a real run: with the forms' and the magnet's upgrades bought, the automatic player
// meets the packages that the spawners send and place, picks some up, turns into dragon forms and
// back, and the run goes on without an error.
#include <gtest/gtest.h>

#include <set>

#include "autoplay/Autoplay.h"
#include "dragon/Kulka.h"
#include "dragon/PowerUp.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace {

// One run of level 1 up to its boss zone, where the run stops for want of bosses.
struct RunSeen {
    std::set<int> kinds, forms;
    bool turnedBack = false;
};

RunSeen playLevelOne(uint64_t seed) {
    sky::test::GameOptions o;
    o.seed = seed;
    sky::test::HeadlessGame game(o);
    game.step();
    DataCR& data = *DataCR::instance;
    // The forms' timed spawners and the magnet's, which also places packages in the pieces.
    for (size_t slot : {4, 7, 9, 10, 11}) data.UgradeItems[slot] = 6;
    RunSeen seen;
    EXPECT_TRUE(skyburrow::Autoplay::startRun(game.engine()));
    skyburrow::Autoplay player;
    const Master& master = *Master::instance;
    bool inForm = false;
    while (game.engine().time().time < 40) {
        player.frame();
        game.step();
        for (const sky::Ref<PowerUp>& p : master.PowerUpy)
            if (p) seen.kinds.insert(p->getRodzaj());
        if (const Kulka* dragon = Kulka::instance.get()) {
            seen.forms.insert(dragon->RodzajSmoka);
            if (dragon->RodzajSmoka != 0) inForm = true;
            if (inForm && dragon->RodzajSmoka == 0) seen.turnedBack = true;
        }
    }
    player.release();
    for (const sky::LogLine& line : game.log())
        EXPECT_NE(line.level, sky::LogLevel::Error) << "seed " << seed << ": " << line.text;
    return seen;
}

TEST(PowerUpRunTest, ARunWithEveryPowerUpBoughtMeetsThemAndGoesOn) {
    // Which packages a run meets depends on every random draw of the world, so a few seeds are
    // played until one shows the whole round (a form comes in and turns back) and they have met
    // packages of several kinds.
    bool shown = false;
    std::set<int> kinds;
    for (uint64_t seed = 6; seed < 12 && !(shown && kinds.size() >= 3); ++seed) {
        const RunSeen run = playLevelOne(seed);
        kinds.insert(run.kinds.begin(), run.kinds.end());
        shown = shown || (run.forms.size() >= 2 && run.turnedBack);
    }
    EXPECT_GE(kinds.size(), 3u) << "the spawners send packages of several kinds";
    EXPECT_TRUE(shown) << "a dragon form came in, and the normal dragon came back after it";
}

}  // namespace
