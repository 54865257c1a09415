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

TEST(PowerUpRunTest, ARunWithEveryPowerUpBoughtMeetsThemAndGoesOn) {
    sky::test::GameOptions o;
    o.seed = 6;  // a run whose first level meets packages of several kinds
    sky::test::HeadlessGame game(o);
    game.step();
    DataCR& data = *DataCR::instance;
    // The forms' timed spawners and the magnet's, which also places packages in the pieces.
    for (size_t slot : {4, 7, 9, 10, 11}) data.UgradeItems[slot] = 6;
    ASSERT_TRUE(skyburrow::Autoplay::startRun(game.engine()));
    skyburrow::Autoplay player;
    const Master& master = *Master::instance;
    std::set<int> kindsSeen, formsSeen;
    bool inForm = false, turnedBack = false;
    // Level 1 up to its boss zone, where the run stops for want of bosses.
    while (game.engine().time().time < 40) {
        player.frame();
        game.step();
        for (const sky::Ref<PowerUp>& p : master.PowerUpy)
            if (p) kindsSeen.insert(p->getRodzaj());
        if (const Kulka* dragon = Kulka::instance.get()) {
            formsSeen.insert(dragon->RodzajSmoka);
            if (dragon->RodzajSmoka != 0) inForm = true;
            if (inForm && dragon->RodzajSmoka == 0) turnedBack = true;
        }
    }
    player.release();
    EXPECT_GE(kindsSeen.size(), 3u) << "the spawners send packages of several kinds";
    EXPECT_GE(formsSeen.size(), 2u) << "a dragon form came in";
    EXPECT_TRUE(turnedBack) << "and the normal dragon came back after it";
    for (const sky::LogLine& line : game.log()) EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
}

}  // namespace
