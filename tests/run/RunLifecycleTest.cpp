// The run's life cycle on the main scene: start and end with their event, the dragon's attach,
// distance and the boss zone, the terrain request gate, the run tick, the boss fight and level-up,
// and the finger and back key.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"
#include "run/Camera_T.h"
#include "run/RunFixture.h"
#include "screens/TabliceInfo.h"
#include "services/ObiektyManager.h"
#include "services/TextSets.h"

namespace {

using runtest::RunFixture;

class RunLifecycleTest : public RunFixture {
protected:
    // Starts a run with the dragon held still where the test puts it.
    Kulka& startStill() {
        Kulka& dragon = startRun();
        dragon.Rig->setBodyType(sky::BodyType::Kinematic);
        dragon.Rig->setVelocity({0, 0});
        return dragon;
    }
    // Flies far ahead every frame: one metre a frame.
    void dash(Kulka& dragon, int frames) {
        for (int i = 0; i < frames; ++i) moveTo(dragon, dragon.transform().position().x + 100000);
    }
    sky::UILabel& distanceLabel() { return *master().VelLabel; }
    TabliceInfo& banner() { return *master().TabliceSkr; }
};

TEST_F(RunLifecycleTest, TheMainSceneHasTheRunControllerWiredAndTheWorldPool) {
    ASSERT_TRUE(Master::instance);
    EXPECT_TRUE(master().Androidd);
    EXPECT_TRUE(master().CenyWyzszye);
    EXPECT_FLOAT_EQ(time().timeScale, 1);
    EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.02f);
    EXPECT_TRUE(master().PoolP);
    EXPECT_TRUE(sky::PoolManager::get("P"));
    EXPECT_TRUE(sky::PoolManager::get("GUI"));
    EXPECT_TRUE(master().Kamera2d && master().KameraGui && master().AnchorCenter && master().VelLabel);
    EXPECT_TRUE(game.logContains("command 200"));
    EXPECT_FALSE(master().GameOn);
}

TEST_F(RunLifecycleTest, StartGryIsRaisedTrueBeforeTheRunIsOnAndFalseAfterThePageTurns) {
    std::vector<std::pair<bool, bool>> raised;  // (value, GameOn when raised)
    std::vector<int> pages;
    sky::EventKey key{this, {}};
    Master::StartGry.add(key, [&](bool on) {
        raised.push_back({on, master().GameOn});
        pages.push_back(screens().PodstronT);
    });
    EXPECT_EQ(run().getLife(), 0);
    Kulka& dragon = startRun();
    EXPECT_TRUE(master().GameOn);
    EXPECT_EQ(run().getLife(), run().StartLife);  // the run model heard the start
    EXPECT_TRUE(game.logContains("this.SinglePlayer>>>>>>>>>>>>>>>>>>>>>>>"));
    dash(dragon, 12);
    master().WyjscieZGry();
    Master::StartGry.remove(key);

    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], std::make_pair(true, false));
    EXPECT_EQ(raised[1], std::make_pair(false, false));
    EXPECT_EQ(pages[1], IntManager::kRunOverPage);
    EXPECT_FALSE(master().GameOn);
    EXPECT_EQ(run().Distance, 12);
    EXPECT_EQ(master().TimeinGame, 0);
}

TEST_F(RunLifecycleTest, TheDragonIsAttachedGivenItsLaunchAndGreetedByTheLevelBanner) {
    data().LevelExp = 3;
    Camera_T* camera = engine().createObject("Camera")->addComponent<Camera_T>();
    Kulka& dragon = startRun();
    EXPECT_EQ(master().PlayerSkr.get(), &dragon);
    EXPECT_EQ(camera->target.get(), &dragon.transform());
    EXPECT_NEAR(dragon.Rig->velocity().x, 80, 1e-3);
    EXPECT_NEAR(dragon.Rig->velocity().y, 20, 1e-3);
    EXPECT_EQ(master().TempLewelExp, 3);

    play(1.05);
    EXPECT_EQ(banner().Napis1, ObiektyManager::instance->Teksty[textrows::kLevel] + " 3");
    EXPECT_EQ(banner().Napis2, "");
    EXPECT_FALSE(banner().Shake);
}

TEST_F(RunLifecycleTest, TheLevelBannerWaitsForTheRunPage) {
    screens().PodstronT = IntManager::kResultsPage;
    startRun();
    play(1.5);
    EXPECT_EQ(banner().bannersAsked, 0);
}

TEST_F(RunLifecycleTest, ARunLeftBeforeItsDragonCameNeverAttachesTheNextRunsDragonTwice) {
    master().StartSinlePlay();  // no dragon comes in this run
    game.step(3);
    master().WyjscieInterface();
    screens().PodstronT = IntManager::kRunPage;
    Kulka& dragon = startRun();
    play(1.5);
    EXPECT_EQ(master().Player.get(), &dragon.transform());
    EXPECT_EQ(banner().bannersAsked, 1);  // one attach, one banner
}

TEST_F(RunLifecycleTest, TheFirstRunShowsTheTutorialThreeSecondsIn) {
    data().Tutorial = false;
    startRun();
    play(2.9);
    EXPECT_FALSE(master().getPauza());
    EXPECT_TRUE(game.stepUntil([&] { return master().getPauza(); }, 0.3));
    EXPECT_TRUE(data().Tutorial);
    EXPECT_TRUE(master().getPauza());
    EXPECT_FALSE(master().showTutorial);
    ASSERT_TRUE(master().PauzaWindow);
    EXPECT_EQ(master().PauzaWindow->name(), "TutWindow");
    EXPECT_TRUE(game.logContains("aaaaaaaaaaaaaaaaaaaa"));
}

TEST_F(RunLifecycleTest, OneMetreIsCountedPerFiftyUnitsAndAtMostOneAFrame) {
    Kulka& dragon = startStill();
    // The marker starts at x 0: the first metre counts as soon as the dragon is right of it.
    struct Step {
        float x;
        float metres;
    };
    const Step steps[] = {{-10, 0}, {0, 0},  {1, 1},      {50, 1},  {51, 1},
                          {52, 2},  {80, 2}, {102.5f, 3}, {5000, 4}};
    for (const Step& s : steps) {
        moveTo(dragon, s.x);
        EXPECT_EQ(master().Dystans, s.metres) << "at x " << s.x;
    }
    EXPECT_EQ(distanceLabel().text, "4m");
}

TEST_F(RunLifecycleTest, TheBossZoneOpensFiftyMetresBeforeTheTarget) {
    const struct { int level, target; } cases[] = {{1, 250}, {2, 300}, {7, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        data().LevelExp = c.level;
        Kulka& dragon = startStill();
        dash(dragon, c.target - 51);
        EXPECT_FALSE(master().BossFight);
        dash(dragon, 1);
        EXPECT_TRUE(master().BossFight);
        EXPECT_EQ(master().Dystans, c.target - 50);
        // The label shows in the zone until the level counter reaches the target.
        EXPECT_TRUE(distanceLabel().object().activeSelf());
        dash(dragon, 49);
        EXPECT_TRUE(distanceLabel().object().activeSelf());
        dash(dragon, 1);
        EXPECT_FALSE(distanceLabel().object().activeSelf());
        // The level counts its target + 1 and then the distance waits for the boss.
        dash(dragon, 20);
        EXPECT_EQ(master().TempPokonDyst, c.target + 1);
        EXPECT_EQ(master().Dystans, c.target + 1);
        EXPECT_EQ(distanceLabel().text, std::to_string(c.target + 1) + "m");
        master().WyjscieZGry();
        sky::destroy(&dragon.object());
        game.step();
        screens().PodstronT = IntManager::kRunPage;
    }
}

TEST_F(RunLifecycleTest, BeatingTheBossRaisesTheLevelAndTheRunGoesOn) {
    Camera_T* camera = engine().createObject("Camera")->addComponent<Camera_T>();
    Kulka& dragon = startStill();
    dash(dragon, 251);
    master().StartBossF();
    EXPECT_TRUE(master().StartBoss);
    EXPECT_TRUE(master().JestBossFight);
    EXPECT_EQ(banner().Napis1, ObiektyManager::instance->Teksty[textrows::kBossBanner]);
    EXPECT_EQ(banner().Napis2, ObiektyManager::instance->Teksty[textrows::kBossBannerSecond]);
    EXPECT_TRUE(banner().Shake);

    master().EndBossFight({4321, 10, 0});
    EXPECT_EQ(master().TempLewelExp, 2);
    EXPECT_FALSE(master().BossFight);
    EXPECT_FALSE(master().JestBossFight);
    EXPECT_EQ(master().TempPokonDyst, 0);
    EXPECT_EQ(master().ListZdobLewExp, std::vector<int>{1});
    EXPECT_EQ(run().TempZdobyteLew, std::vector<int>{1});
    EXPECT_TRUE(game.logContains("getGameProgress Envert_Buy_Grade|2|||"));
    EXPECT_EQ(master().CelKam->position().x, 4321);
    EXPECT_EQ(camera->target.get(), master().CelKam.get());
    EXPECT_FLOAT_EQ(camera->ZoomInG, 10);

    play(1.2);
    EXPECT_EQ(camera->target.get(), &dragon.transform());
    EXPECT_FLOAT_EQ(camera->ZoomInG, 0);
    EXPECT_FLOAT_EQ(camera->dampTime, camera->SetdampTime);
    EXPECT_FALSE(master().StartBoss);
    // The level-up banner has no blank between the word and the number.
    EXPECT_EQ(banner().Napis1, ObiektyManager::instance->Teksty[textrows::kLevel] + "2");

    // Level 2 counts on from where the run is; the run's distance keeps every level.
    dash(dragon, 10);
    EXPECT_EQ(master().TempPokonDyst, 10);
    EXPECT_EQ(master().Dystans, 261);
    master().WyjscieZGry();
    EXPECT_EQ(run().Distance, 261);
}

// A saved level at the top of int: the boss zone and the boss beaten take the level after it as
// that same level rather than one past the end of int.
TEST_F(RunLifecycleTest, ABossBeatenAtTheHighestLevelKeepsThatLevel) {
    constexpr int kTop = std::numeric_limits<int>::max();
    data().LevelExp = kTop;
    startStill();
    ASSERT_EQ(master().TempLewelExp, kTop);
    master().StartBossF();
    master().BossFight = true;
    master().WczytajTeren();  // the zone's castle is of the next level
    play(0.5);

    master().EndBossFight({0, 0, 0});
    EXPECT_EQ(master().TempLewelExp, kTop);
    EXPECT_EQ(master().ListZdobLewExp, std::vector<int>{kTop});
    play(1.2);
    EXPECT_EQ(banner().Napis1, ObiektyManager::instance->Teksty[textrows::kLevel] + std::to_string(kTop));
}

TEST_F(RunLifecycleTest, OneTerrainRequestIsOpenAtATime) {
    Kulka& dragon = startStill();
    master().WczytajNowyZamek = true;  // the sequencer loads nothing: only the gate is seen
    master().idLewel = 1;              // a piece is on its way
    master().PozSrodek = {3000, 0, 0};
    moveTo(dragon, 2290);
    master().idLewel = 0;  // it started
    moveTo(dragon, 2299);
    EXPECT_EQ(master().idLewel, 0);  // still more than 700 units before its middle
    moveTo(dragon, 2301);
    EXPECT_EQ(master().idLewel, 1);
    moveTo(dragon, 2800);
    EXPECT_EQ(master().idLewel, 1);  // no second request before the piece starts
}

TEST_F(RunLifecycleTest, TheRunTickSamplesSpeedAndCountsRunTimeOnTheRunPage) {
    Kulka& dragon = startStill();
    dash(dragon, 40);
    master().TimeinGame = 0;
    master().IleGram = 0;
    dragon.Rig->setVelocity({123, 0});
    play(1.01);
    const int ticks = master().TimeinGame;
    EXPECT_TRUE(ticks == 3 || ticks == 4) << ticks;
    EXPECT_FLOAT_EQ(master().IleGram, 0.25f * ticks);
    EXPECT_FLOAT_EQ(master().OldVel, 123);
    EXPECT_FLOAT_EQ(master().Przyspieszenie, 5);  // 40 metres / 8
    EXPECT_EQ(master().DystLabel->text, "123");
    screens().PodstronT = IntManager::kRunOverPage;
    play(1.01);
    EXPECT_EQ(master().TimeinGame, ticks);
}

TEST_F(RunLifecycleTest, TheSpeedReadoutIsAPlainDecimalNumber) {
    startStill();
    struct Case {
        float oldVel;
        const char* text;
    };
    const Case cases[] = {
        {-9.992007e-13f, "-0.0000000000009992007"},  // a dragon that has all but stopped
        {123, "123"},
        {-0.5f, "-0.5"},
        {2.5e7f, "25000000"},
        {0, "0"},
    };
    for (const Case& c : cases) {
        // Right after a run tick, so that no tick samples the speed again before the frame shows it.
        const int ticks = master().TimeinGame;
        ASSERT_TRUE(game.stepUntil([&] { return master().TimeinGame != ticks; }, 1));
        master().OldVel = c.oldVel;
        game.step();
        EXPECT_EQ(master().DystLabel->text, c.text);
    }
}

TEST_F(RunLifecycleTest, ASwappedOutDragonIsNeverReadByThePhysicsStepOrTheRunTick) {
    Kulka& old = startStill();
    old.Rig->setVelocity({200, 0});
    play(0.3);
    EXPECT_FLOAT_EQ(master().OldVel, 200);
    // A dragon swap: the new dragon is the Player before it starts and registers itself.
    sky::SceneObject* next = engine().createObject("Dragon2");
    master().Player = &next->transform();
    sky::destroy(&old.object());
    play(1);
    EXPECT_FLOAT_EQ(master().OldVel, 200);
    EXPECT_GT(master().TimeinGame, 1);
}

TEST_F(RunLifecycleTest, TheFingerReachesOnlyALiveDragon) {
    game.tapFinger();  // no dragon yet: nothing happens
    Kulka& dragon = startStill();
    dragon.KierunekP = -1;
    game.pressFinger();
    game.step();
    EXPECT_TRUE(dragon.TOUCHtemp);
    EXPECT_EQ(dragon.KierunekP, 1);
    game.releaseFinger();
    game.step();
    EXPECT_FALSE(dragon.TOUCHtemp);
}

TEST_F(RunLifecycleTest, TheBackKeyPausesARunAndASecondOneLeavesIt) {
    startStill();
    game.tapKey(sky::Key::Escape);
    EXPECT_TRUE(master().getPauza());
    game.tapKey(sky::Key::Escape);
    EXPECT_FALSE(master().getPauza());
    EXPECT_FALSE(master().GameOn);
    EXPECT_TRUE(game.stepUntil([&] { return screens().PodstronT == IntManager::kResultsPage; }, 1))
        << "the run-over page took the run down";
}

TEST_F(RunLifecycleTest, TheRunResetStartsEveryRunFromNothingButKeepsTheFireThreshold) {
    Kulka& dragon = startStill();
    dash(dragon, 30);
    master().IleDoOgnia = 130;
    master().IleMamDoOgnia = 17;
    master().ileOwiec = 4;
    master().Wrogowie.push_back(&dragon.transform());
    master().PodajMonety = 9;
    master().WczytajNowyZamek = true;
    master().BazaId = 1;
    master().ResetowanieGry();
    EXPECT_EQ(master().Dystans, 0);
    EXPECT_EQ(master().IleMamDoOgnia, 0);
    EXPECT_EQ(master().IleDoOgnia, 130);
    EXPECT_EQ(master().ileOwiec, 0);
    EXPECT_TRUE(master().Wrogowie.empty());
    EXPECT_EQ(master().PodajMonety, 0);
    EXPECT_FALSE(master().WczytajNowyZamek);
    EXPECT_EQ(master().BazaId, 0);
    EXPECT_EQ(master().Wylosowane, 1);
    EXPECT_TRUE(master().BylLewelTutorial);  // the tutorial was seen
    EXPECT_EQ(master().CzasK, 10);
    EXPECT_EQ(master().CzasD, 10);
}

}  // namespace
