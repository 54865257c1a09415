// The automatic player in a boss fight: a run from a save at level 3, whose boss zone brings the
// fire wagon and the mini boss, reaches the fight, and the fight ends within a fixed time, won (the
// level goes up and no boss is left) or lost (the dragon's life runs out). And which bosses it goes
// for: in the air it dives onto a live one close ahead.
#include <gtest/gtest.h>

#include "DragonFixture.h"
#include "autoplay/Autoplay.h"
#include "dragon/Kulka.h"
#include "enemies/Car_.h"
#include "engine/pool/Pool.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/testing/TempFolder.h"
#include "run/Master.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace {

constexpr double kToTheFight = 150;  // seconds of play to reach the boss base
constexpr int kFightFrames = 90 * 60;

struct Fight {
    bool started = false;  // Master.StartBossF came
    bool won = false, died = false;
    int level = 0, bossesLeft = -1;
    int frames = 0;  // from the start of the fight to its end
};

Fight playLevelThree(uint64_t seed) {
    sky::test::TempFolder data("skyburrow-boss-save");
    {
        sky::test::GameOptions o;
        o.dataDir = data.dir();
        sky::test::HeadlessGame game(o);
        game.step();
        DataCR::instance->LevelExp = 3;
        DataCR::instance->SaveZmienne();
    }
    sky::test::GameOptions o;
    o.seed = seed;
    o.dataDir = data.dir();
    sky::test::HeadlessGame game(o);
    game.step();
    EXPECT_EQ(DataCR::instance->LevelExp, 3) << "the save is read back";
    EXPECT_TRUE(skyburrow::Autoplay::startRun(game.engine()));
    skyburrow::Autoplay player;
    const Master& master = *Master::instance;
    EXPECT_EQ(master.TempLewelExp, 3);
    Fight f;
    auto over = [&] { return !master.GameOn || PlayerManager::instance->getLife() <= 0; };
    while (game.engine().time().time < kToTheFight && !master.JestBossFight && !over()) {
        player.frame();
        game.step();
    }
    f.started = master.JestBossFight;
    if (!f.started) return f;
    for (; f.frames < kFightFrames; ++f.frames) {
        if (master.TempLewelExp > 3 || over()) break;
        player.frame();
        game.step();
    }
    f.level = master.TempLewelExp;
    f.bossesLeft = master.IloscBosowNaScenie;
    f.won = f.level == 4 && f.bossesLeft == 0;
    f.died = over();
    player.release();
    return f;
}

TEST(AutoplayBossFight, FromALevelThreeSaveItReachesTheFightAndTheFightEndsWithinItsTime) {
    for (uint64_t seed : {2u, 3u, 5u}) {
        const Fight f = playLevelThree(seed);
        ASSERT_TRUE(f.started) << "the boss base is reached, seed " << seed;
        EXPECT_TRUE(f.won || f.died) << "seed " << seed << ": after " << f.frames << " frames level "
                                     << f.level << ", bosses left " << f.bossesLeft;
    }
}

class AutoplayBossNear : public dragontest::DragonFixture {};

TEST_F(AutoplayBossNear, OnlyALiveReachableBossAheadWithinReachCountsAndTheDragonDivesOntoIt) {
    Kulka& dragon = hovering({0, 3000, 0});
    const sky::Template* t = engine().loadTemplate("Prefab/KonRyc_B");
    ASSERT_TRUE(t);
    sky::SceneObject* root = sky::PoolManager::get("P")->spawn(*t, {400, 2, 0});
    Car_* boss = root->getComponentInChildren<Car_>();
    ASSERT_TRUE(boss && boss->Boss);
    root->getComponent<sky::Rigidbody>()->setGravityScale(0);
    struct Case {
        const char* what;
        float x, y;
        bool isBoss, dead, found;
    } cases[] = {
        {"ahead", 400, 2, true, false, true},
        {"beyond reach", 1500, 2, true, false, false},
        {"behind", -300, 2, true, false, false},
        {"dying", 400, 2, true, true, false},
        {"not a boss", 400, 2, false, false, false},
        {"fallen out of the world", 400, -3000, true, false, false},
    };
    for (const Case& c : cases) {
        root->transform().setPosition({c.x, c.y, 0});
        boss->Boss = c.isBoss;
        boss->zabity = c.dead;
        EXPECT_EQ(skyburrow::Autoplay::bossNear(0, 0, 1000) == boss, c.found) << c.what;
    }
    boss->Boss = true;
    boss->zabity = false;
    root->transform().setPosition({400, 2, 0});

    // High in the air it would glide on; with a boss of the fight close ahead below it dives onto it.
    dragon.transform().setPosition({250, 400, 0});
    dragon.Rig->setVelocity({300, -50});
    skyburrow::Autoplay player;
    Master& master = *Master::instance;
    master.BossFight = false;
    EXPECT_FALSE(player.wants(dragon)) << "no boss zone";
    master.BossFight = true;
    ASSERT_GT(master.IloscBosowNaScenie, 0);
    EXPECT_TRUE(player.wants(dragon));
    dragon.transform().setPosition({150, 400, 0});
    EXPECT_FALSE(player.wants(dragon)) << "250 ahead: not yet";
    dragon.transform().setPosition({250, 400, 0});
    skyburrow::Autoplay::Settings calm;
    calm.fightBosses = false;
    EXPECT_FALSE(skyburrow::Autoplay(calm).wants(dragon));
}

}  // namespace
