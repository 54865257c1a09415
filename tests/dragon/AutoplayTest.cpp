// The automatic player on the real terrain: it plays level 1 into the boss zone, keeps the dragon
// alive, and does nothing without a dragon.
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "dragon/Kulka.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace {

// Plays level 1 without a screen once per seed, keeps the end state of each run in a Played for
// the test to judge, and separately checks that the player stays idle when no run was started.
// Each pass of a loop is one frame: the player acts first, then the game steps. The results are
// copied out because the game ends with the function.
struct Played {
    float distance = 0;
    bool bossZone = false;
    float life = 0, startLife = 0;
    double seconds = 0;  // when 250 m were reached
    bool tutorialShown = false;
};

Played playLevelOne(uint64_t seed) {
    sky::test::GameOptions o;
    o.seed = seed;
    sky::test::HeadlessGame game(o);
    game.step();
    Played p;
    EXPECT_TRUE(skyburrow::Autoplay::startRun(game.engine()));
    p.tutorialShown = DataCR::instance->Tutorial;
    skyburrow::Autoplay player;
    // Bound once, after the run has started, and read on each pass, so this Master has to live
    // until the loop ends.
    const Master& master = *Master::instance;
    // Leaving early takes both the boss zone and 250 m. The 120 s cap only stops a run that never
    // gets there, which then fails the checks on distance, zone or the 90 s limit.
    while (game.engine().time().time < 120 && !(master.BossFight && master.Dystans >= 250)) {
        player.frame();
        game.step();
    }
    p.distance = master.Dystans;
    p.bossZone = master.BossFight;
    p.life = PlayerManager::instance->getLife();
    p.startLife = PlayerManager::instance->StartLife;
    p.seconds = game.engine().time().time;
    player.release();
    return p;
}

TEST(AutoplayTest, ItPlaysLevelOneIntoTheBossZoneWellUnderTwoMinutes) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        const Played p = playLevelOne(seed);
        EXPECT_TRUE(p.tutorialShown) << "a fresh save marks the tutorial as shown before the run";
        EXPECT_GE(p.distance, 250) << "seed " << seed;
        EXPECT_TRUE(p.bossZone) << "seed " << seed;
        EXPECT_LT(p.seconds, 90) << "seed " << seed;
        EXPECT_FLOAT_EQ(p.life, p.startLife) << "it never runs out of oxygen, seed " << seed;
    }
}

TEST(AutoplayTest, WithoutADragonItLeavesTheFingerAlone) {
    sky::test::HeadlessGame game;
    game.step();
    skyburrow::Autoplay player;
    for (int i = 0; i < 30; ++i) {
        player.frame();
        game.step();
    }
    EXPECT_FALSE(player.holding());
    EXPECT_FALSE(Kulka::instance);
}

}  // namespace
