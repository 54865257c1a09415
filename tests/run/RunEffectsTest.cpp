// The run controller's effects: pause and its windows, slow motion through the time scale, the kill
// and destruction combos, the fire gauge, reward popups paid by their screen coins, the timed
// power-up spawners, the meteor shower and the shadow tint.
#include <string>
#include <vector>

#include "dragon/CoinMotio.h"
#include "dragon/PowerUp.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UIWidget.h"
#include "run/Camera_T.h"
#include "run/DealyShow.h"
#include "run/GradientBackground.h"
#include "run/GuiProjection.h"
#include "run/RunFixture.h"

namespace {

using runtest::RunFixture;

// Calls the run controller's effects directly and checks their results through the time scale,
// labels, sound log and pools. Tests that follow game time use play, while pause and slow-motion
// tests mostly count frames at about 60 a second, because game time nearly stops there. The
// helpers read the engine's objects, the GUI pool and the played sounds, so a result is seen where
// the player would meet it. Reward coins and power-ups are followed through their pools until they
// are paid out or collected.
class RunEffectsTest : public RunFixture {
protected:
    // Objects already marked for destruction are left out, so a closed window does not count while
    // it waits to be removed.
    int objectsNamed(const std::string& name) {
        int n = 0;
        engine().forEachObject([&](sky::SceneObject& o) {
            n += o.name() == name && !o.destroying();
            return true;
        });
        return n;
    }
    // The active objects of pool "GUI" made from a template of this name.
    std::vector<sky::SceneObject*> shownInGui(const std::string& name) {
        // Despawned instances may stay in the pool as inactive children, so the active flag
        // decides what is on show.
        std::vector<sky::SceneObject*> out;
        for (auto& child : sky::PoolManager::get("GUI")->object().children())
            if (child->name() == name && child->activeSelf()) out.push_back(child.get());
        return out;
    }
    // Plays of a sound since the log was last cleared, with their pitches.
    static std::vector<float> pitchesOf(const std::string& clip) {
        // Pitches come in playing order, so their positions can be matched to the events that
        // caused them.
        std::vector<float> out;
        for (const sky::PlayRecord& r : sky::AudioLog::played())
            if (r.clip == clip) out.push_back(r.pitch);
        return out;
    }
};

TEST_F(RunEffectsTest, APauseFreezesGameTimeWhileRealTimeGoesOn) {
    sky::SceneObject* button = engine().createObject("ButtonPauza");
    screens().ButtonPauza = &button->transform();
    startRun();
    sky::SceneObject* shown = engine().createObject("Continue");
    auto* delayed = engine().createObject("Delayed")->addComponent<DealyShow>();
    delayed->noBtn = shown;
    // Switched off until the pause has begun, so that its wait starts while game time is nearly
    // frozen.
    delayed->object().setActive(false);

    master().setPauza(true);
    delayed->object().setActive(true);  // a window's button waits in real time
    EXPECT_FLOAT_EQ(time().timeScale, 0.0001f);
    // The physics step shrinks with the time scale: 0.02 × 0.0001 = 0.000002.
    EXPECT_NEAR(time().fixedDeltaTime, 0.000002f, 1e-9);
    EXPECT_FLOAT_EQ(master().getSlowMo(), 0.0001f);
    EXPECT_TRUE(sky::AudioListener::paused());
    EXPECT_FALSE(button->activeSelf());
    ASSERT_TRUE(master().PauzaWindow);
    EXPECT_EQ(master().PauzaWindow->name(), "PauzaWindow");
    EXPECT_EQ(master().PauzaWindow->transform().parent(), master().AnchorCenter.get());
    EXPECT_TRUE(game.logContains("this.PauzaT>>>>>>>>>>>True"));

    const double gameTime = time().time;
    // 110 frames are about 1.83 seconds and the 15 after them reach about 2.08, which brackets a
    // wait of 2 real seconds.
    game.step(110);  // 1.8 seconds of real time
    EXPECT_FALSE(shown->activeSelf());
    game.step(15);
    EXPECT_TRUE(shown->activeSelf());
    // Two real seconds at a scale of 0.0001 add only about 0.0002 seconds of game time.
    EXPECT_LT(time().time - gameTime, 0.001);

    // A second pause keeps the one window open.
    master().setPauza(true);
    game.step();
    EXPECT_EQ(objectsNamed("PauzaWindow"), 1);

    master().setPauza(false);
    // The window goes through destruction, so a frame passes before its absence is checked.
    game.step();
    EXPECT_FALSE(master().PauzaWindow);
    EXPECT_EQ(objectsNamed("PauzaWindow"), 0);
    EXPECT_FLOAT_EQ(time().timeScale, 1);
    EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.02f);
    EXPECT_FALSE(sky::AudioListener::paused());
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(RunEffectsTest, PauseWindowsFollowTheirFlags) {
    startRun();
    master().PauzaBezOkna = true;  // another window is open already
    master().setPauza(true);
    EXPECT_FALSE(master().PauzaWindow);
    master().setPauza(false);

    master().PauzaBezOkna = false;
    // With step at 1 and showTutorial set, the pause opens the tutorial window instead of the
    // usual one. Ending the pause restores the speed but leaves that window open.
    master().step = 1;  // the tutorial keeps its window when the pause ends
    master().showTutorial = true;
    master().setPauza(true);
    ASSERT_TRUE(master().PauzaWindow);
    EXPECT_EQ(master().PauzaWindow->name(), "TutWindow");
    master().setPauza(false);
    game.step();
    EXPECT_TRUE(master().PauzaWindow);
    EXPECT_FLOAT_EQ(time().timeScale, 1);
}

TEST_F(RunEffectsTest, ATimeScaleOfZeroRunsNoPhysicsAndNeverHangs) {
    sky::SceneObject* o = engine().createObject("Ball");
    auto* body = o->addComponent<sky::Rigidbody>();
    // Without gravity the ball's movement comes from its velocity alone, so a change in x shows
    // whether physics ran.
    body->setGravityScale(0);
    body->setVelocity({300, 0});
    game.step(5);
    const float x = o->transform().position().x;
    EXPECT_GT(x, 0);
    master().setSlowMo(0);
    // A fixed step of 0 would never use up any elapsed time, so a catch-up loop that did not guard
    // against it would spin for ever. The frame count below shows that frames still finish.
    EXPECT_EQ(time().fixedDeltaTime, 0);
    const uint64_t frame = time().frameCount;
    game.step(30);
    EXPECT_EQ(time().frameCount, frame + 30);
    // Compared exactly, since even one physics step at 300 units a second would move the ball.
    EXPECT_EQ(o->transform().position().x, x);
    master().setSlowMo(1);
    game.step(5);
    EXPECT_GT(o->transform().position().x, x);
}

TEST_F(RunEffectsTest, SlowMotionStretchesTimeAndThenRestoresIt) {
    startRun();
    const double real0 = time().realtime, game0 = time().time;
    master().SlowMotion(0.3f, 0.2f, 0.1f, 0.9f);
    float lowest = 1;
    // The lowest speed is reached partway through, so it is sampled after each frame. 200 frames,
    // over 3 seconds, leave time for the return to normal.
    for (int i = 0; i < 200; ++i) {
        game.step();
        lowest = std::min(lowest, time().timeScale);
    }
    EXPECT_NEAR(lowest, 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(time().timeScale, 1);
    EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.02f);
    // Game time must fall more than 0.3 seconds behind real time, which shows that the slowdown
    // lasted and was not a single slow frame.
    EXPECT_LT(time().time - game0, time().realtime - real0 - 0.3);

    // With no way back it stays slow.
    master().SlowMotion(0.5f, 0.1f, 0, 0);
    game.step(120);
    EXPECT_FLOAT_EQ(time().timeScale, 0.5f);
    // Half speed halves the physics step as well, from 0.02 to 0.01.
    EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.01f);
}

TEST_F(RunEffectsTest, SlowMotionWhilePausedChangesNothingAndAPauseEndsASlowMotion) {
    startRun();
    master().setPauza(true);
    // A slow motion asked for during a pause must not replace the pause's scale or wait to run
    // after it.
    master().SlowMotion(0.3f, 0.2f, 0.1f, 0.9f);
    game.step(60);
    EXPECT_FLOAT_EQ(time().timeScale, 0.0001f);
    master().setPauza(false);

    master().SlowMotion(0.2f, 0.5f, 1, 1);
    game.step(10);
    // Confirms that the slowdown is under way, so the pause that follows really interrupts one.
    EXPECT_LT(time().timeScale, 1);
    master().setPauza(true);
    master().setPauza(false);
    // Five seconds of frames, enough for an effect that had survived the pause to show itself
    // again.
    game.step(300);
    EXPECT_FLOAT_EQ(time().timeScale, 1);
}

TEST_F(RunEffectsTest, TheKillComboShowsFromTheSecondKillAndClosesASecondAfterTheLast) {
    startRun();
    master().ZliczanieKombo({});
    game.step();
    EXPECT_FALSE(master().ObjKomboKill->object().activeSelf());
    // Half a second lies within the one-second window, so the next kill joins the first.
    play(0.5);
    master().ZliczanieKombo({});
    EXPECT_TRUE(master().ObjKomboKill->object().activeSelf());
    EXPECT_EQ(master().KomboLabel->text, "2");
    EXPECT_EQ(master().IleMamDoOgniaLabel->text, "1/100");  // the gauge before this kill
    EXPECT_FLOAT_EQ(master().ObjKomboKill->localScale().x, 40);
    game.step(10);
    EXPECT_NE(master().ObjKomboKill->localScale().x, 40);  // the punch swings it

    // With the 10 frames above this comes to about 0.87 seconds after the second kill, still
    // inside the window. The next 0.25 takes it to about 1.12, past the end.
    play(0.7);
    EXPECT_TRUE(master().JestKombo);
    EXPECT_EQ(master().ileKombo, 2);
    play(0.25);
    EXPECT_FALSE(master().JestKombo);
    EXPECT_EQ(master().ileKombo, 0);
    EXPECT_FALSE(master().ObjKomboKill->object().activeSelf());
}

TEST_F(RunEffectsTest, TheFireGaugeGrantsTheBoostAtEveryThresholdAndRaisesIt) {
    Kulka& dragon = startRun();
    sky::AudioLog::clear();
    std::vector<int> boosts;
    // The thresholds are 100, then 110, then 120, so boosts fall at kills 100 and 210 and the next
    // would come at 330. Stopping at 329 leaves the gauge one short, at 119 of 120.
    for (int kill = 1; kill <= 329; ++kill) {
        master().ZliczanieKombo({});
        if (dragon.getBoostOn()) {
            boosts.push_back(kill);
            // Switched off by hand so that the next grant can be seen. Left on, it would be
            // recorded again at each later kill.
            dragon.setBoostOn(false);
        }
    }
    EXPECT_EQ(boosts, (std::vector<int>{100, 210}));
    EXPECT_EQ(master().IleDoOgnia, 120);  // the next boost comes 120 kills after the last
    EXPECT_EQ(master().IleMamDoOgnia, 119);
    // The kills were made without a frame between them, so a few frames pass before the sounds are
    // counted, one for each boost.
    game.step(3);
    EXPECT_EQ(pitchesOf("Rekord").size(), 2u);
}

TEST_F(RunEffectsTest, DestructionBonusesComeAtTheThirdAndFifthHitsOfEveryStreak) {
    startRun();
    sky::AudioLog::clear();
    std::vector<std::pair<int, float>> bonuses;  // (hit, pitch)
    for (int hit = 1; hit <= 15; ++hit) {
        // Remembering how many sounds came before lets the new ones be credited to this hit.
        const size_t before = pitchesOf("Struna").size();
        master().ZliczanieDestuction({static_cast<float>(hit), 0, 0});
        // Gives the bonus time to sound and keeps the hits well inside the 5-second limit, so the
        // streak is not broken by time.
        play(0.5);
        const std::vector<float> now = pitchesOf("Struna");
        for (size_t i = before; i < now.size(); ++i) bonuses.push_back({hit, now[i]});
    }
    // The pattern repeats after five hits: 3 and 5, then 5 + 3 = 8 and 10, then 13 and 15. The
    // second bonus of each round has the higher pitch.
    const std::vector<std::pair<int, float>> expected = {{3, 1.0f},  {5, 1.2f},  {8, 1.0f},
                                                         {10, 1.2f}, {13, 1.0f}, {15, 1.2f}};
    EXPECT_EQ(bonuses, expected);
    // Each hit passes its own number as x, so 15 shows that the position of the last hit was kept.
    EXPECT_EQ(master().PozSuperJump.x, 15);
    EXPECT_TRUE(master().BonusRevanNapis->object().activeSelf());
    // The streak ends 5 seconds after its last hit.
    play(4.2);
    // 0.5 seconds passed in the loop after the last hit, so this is about 4.7 seconds. The next
    // half second crosses the limit of 5.
    EXPECT_TRUE(master().JestKomboD);
    play(0.5);
    EXPECT_FALSE(master().JestKomboD);
    EXPECT_EQ(master().ileKomboD, 0);
}

TEST_F(RunEffectsTest, APopupsCoinsReachTheRunCoinsOnlyWhenItsScreenCoinArrives) {
    Kulka& dragon = startRun({0, 0, 0});
    // Held still at the origin, so the dragon stays present and in place while the coins travel.
    dragon.Rig->setBodyType(sky::BodyType::Kinematic);
    dragon.Rig->setVelocity({0, 0});
    const sky::Vec3 a{-100, 40, 0}, b{120, -30, 0};
    master().Score(7, a);
    master().Score(3, b);
    std::vector<sky::SceneObject*> popups = shownInGui("Bonus_1");
    ASSERT_EQ(popups.size(), 2u);
    auto textOf = [](sky::SceneObject* p) {
        return p->findChild("Text")->getComponent<sky::UILabel>()->text;
    };
    // The pool's order is not relied on. The texts decide which popup belongs to which reward.
    if (textOf(popups[0]) != "+7") std::swap(popups[0], popups[1]);
    EXPECT_EQ(textOf(popups[0]), "+7");
    EXPECT_EQ(textOf(popups[1]), "+3");
    // Each sits over its own world point on the overlay.
    const sky::Camera& world = *master().Kamera2d;
    const sky::Camera& overlay = *master().KameraGui;
    for (auto [popup, at] : {std::pair{popups[0], a}, std::pair{popups[1], b}}) {
        // The world point passes from the world camera to the overlay camera, since the popup is
        // placed in the overlay's own space.
        const sky::Vec3 p = gui::overlayPoint(world, overlay, at);
        EXPECT_NEAR(popup->transform().position().x, p.x, 1e-3);
        EXPECT_NEAR(popup->transform().position().y, p.y, 1e-3);
    }

    play(0.7);
    EXPECT_EQ(run().getCoinCollected(), 0);
    EXPECT_TRUE(shownInGui("CoinMotio").empty());
    play(0.2);  // the animations have ended: the popups went and their coins are on their way
    EXPECT_TRUE(shownInGui("Bonus_1").empty());
    EXPECT_EQ(shownInGui("CoinMotio").size(), 2u);
    EXPECT_EQ(run().getCoinCollected(), 0);
    // The total reaches 10 once both coins, worth 7 and 3, have arrived.
    EXPECT_TRUE(game.stepUntil([&] { return run().getCoinCollected() == 10; }, 6));
    EXPECT_TRUE(shownInGui("CoinMotio").empty());
}

TEST_F(RunEffectsTest, APopupRemovedBeforeItsEndOrACoinWithoutADragonPaysNothing) {
    startRun();
    master().Score(5, {0, 0, 0});
    game.step(10);
    // 10 frames in, the popup is still animating, so it is removed before it could send its coin.
    sky::PoolManager::get("GUI")->despawnAll();  // the run's teardown
    play(3);
    EXPECT_EQ(run().getCoinCollected(), 0);

    sky::destroy(&master().Player->object());
    game.step();
    master().Score(4, {0, 0, 0});
    // Past the roughly 0.9 seconds by which a popup has ended, so a coin would have been launched
    // by now.
    play(1);
    EXPECT_TRUE(shownInGui("CoinMotio").empty());
    EXPECT_EQ(run().getCoinCollected(), 0);
}

// Adds spawner helpers that work on the controller's list of live packages. A test has to empty
// that list before waiting again, or the wait ends at once with the old package.
class PowerUpSpawnerTest : public RunEffectsTest {
protected:
    // Steps until a package is alive; returns the run tick it came at (-1 if none in `seconds`).
    int nextPackage(double seconds) {
        if (!game.stepUntil([&] { return !master().PowerUpy.empty(); }, seconds)) return -1;
        // The tick is read in the frame the package is found, so differences between results give
        // intervals in run ticks and not in seconds.
        return master().TimeinGame;
    }
    // The dragon picks the package up.
    void collect() {
        for (auto& p : master().PowerUpy)
            if (p) sky::PoolManager::get("P")->despawn(&p->object());
        // Emptying the list tells the spawner that nothing is alive. Returning the objects to the
        // pool alone would leave their entries behind.
        master().PowerUpy.clear();
    }
};

TEST_F(PowerUpSpawnerTest, PackagesComeEveryIntervalInRunTicksAndNeverWhileOneIsAlive) {
    // Owned upgrades are set before the run starts, so its spawners find them.
    data().UgradeItems[11] = 6;  // transformation 7, every 50 ticks
    startRun();
    const int first = nextPackage(15);
    ASSERT_GE(first, 11);  // after 10 to 39 ticks
    EXPECT_LE(first, 42);
    ASSERT_EQ(master().PowerUpy.size(), 1u);
    const PowerUp& package = *master().PowerUpy[0];
    EXPECT_EQ(package.getRodzaj(), 7);
    const sky::Vec3 edge = master().Kamera2d->viewportToWorldPoint({1, 0.5f, 0});
    // The middle of the right edge of the view, where a package enters.
    EXPECT_NEAR(package.transform().position().x, edge.x, 1e-3);
    EXPECT_NEAR(package.transform().position().y, edge.y, 1e-3);

    // Overdue while the package is alive: nothing more until it is gone, then at the next poll.
    play(20);
    EXPECT_EQ(master().PowerUpy.size(), 1u);
    collect();
    const int gone = master().TimeinGame;
    const int second = nextPackage(2);
    ASSERT_GE(second, gone);
    EXPECT_LE(second - gone, 2);

    collect();
    const int third = nextPackage(20);
    // The interval runs from the second package's arrival: 50 ticks must have passed, so 51 is the
    // earliest, with a little room for polling.
    EXPECT_GE(third - second, 51);
    EXPECT_LE(third - second, 54);
}

TEST_F(PowerUpSpawnerTest, AnUpgradeOfSevenOrMoreHasNoIntervalAndUnownedSlotsSpawnNothing) {
    data().UgradeItems[4] = 7;  // coin magnet
    startRun();
    const int first = nextPackage(15);
    // The opening delay still applies although this level has no interval. The next package then
    // follows within 4 ticks of the first.
    ASSERT_GE(first, 11);
    EXPECT_EQ(master().PowerUpy[0]->getRodzaj(), 0);
    collect();
    const int second = nextPackage(2);
    EXPECT_GE(second - first, 1);
    EXPECT_LE(second - first, 4);
    EXPECT_EQ(master().PowerUpy.size(), 1u);  // one spawner only: the other slots are not owned
    // The spawners end with the run.
    collect();
    master().WyjscieInterface();
    // Two seconds of frames would bring another package if a spawner were still running, since
    // this level has no interval to wait out.
    game.step(120);
    EXPECT_TRUE(master().PowerUpy.empty());
}

TEST_F(RunEffectsTest, TheMeteorShowerZoomsInDuringARunOnly) {
    Camera_T* camera = engine().createObject("Camera")->addComponent<Camera_T>();
    // A value of its own, so that the shower's change to 0.1 can be told apart from the starting
    // speed.
    camera->SpeedZoom = 0.9f;
    master().NalotMeteo();
    // No run has started, so the shower must leave the zoom at 0.
    EXPECT_FLOAT_EQ(camera->ZoomInG, 0);
    startRun();
    master().NalotMeteo();
    EXPECT_FLOAT_EQ(camera->ZoomInG, 10);
    EXPECT_FLOAT_EQ(camera->SpeedZoom, 0.1f);
    play(2.5);
    // The zoom is temporary: after 2.5 seconds it is back at 0 and the speed has returned to
    // SpeedZoomSet.
    EXPECT_FLOAT_EQ(camera->ZoomInG, 0);
    EXPECT_FLOAT_EQ(camera->SpeedZoom, camera->SpeedZoomSet);
}

TEST_F(RunEffectsTest, ShadowsFadeToTheNewSkysFirstPlaneAndStayUnrotated) {
    auto* skyObject = engine().createObject("Sky")->addComponent<GradientBackground>();
    // Two skies, so index 1 selects green and index 7 lies outside the list.
    skyObject->Plan1_Fill = {sky::Color::red(), sky::Color::green()};
    auto* shadow = engine().createObject("Shadow")->addComponent<sky::ShapeRenderer>();
    master().CienObj.push_back(shadow);
    shadow->transform().setEulerAngles({0, 0, 30});
    game.step();
    EXPECT_NEAR(shadow->transform().eulerAngles().z, 0, 1e-3);

    GradientBackground::ZmieniamTlo.raise(1, 0.5f);
    // Slightly longer than the 0.5-second fade, so the final colour can be compared exactly.
    play(0.6);
    // The shadow takes the sky's green but has an alpha of 0.7, while the controller's own shadow
    // colour stays fully opaque.
    EXPECT_EQ(shadow->getColor(), sky::Color(0, 1, 0, 0.7f));
    EXPECT_EQ(master().getCienKolor(), sky::Color::green());
    GradientBackground::ZmieniamTlo.raise(7, 0.5f);  // no such sky: the shadows keep their colour
    play(0.6);
    EXPECT_EQ(shadow->getColor(), sky::Color(0, 1, 0, 0.7f));
}

}  // namespace
