// The road of a run through the menus: start-up builds the castle of the saved level and the main
// page, Play starts a run at the castle window, a death leads through the run-over page to the
// results, which are committed and saved, and the results page's button leads back to the main page
// and the next run. Also: the back key leaving a run before it began, and the revive advert's reward.
#include <algorithm>
#include <cmath>
#include <string>

#include "dragon/Kulka.h"
#include "engine/platform/Storage.h"
#include "publisher/ReviveBtn.h"
#include "publisher/sdk/DesktopSdk.h"
#include "run/Teren.h"
#include "screens/ScreensFixture.h"

namespace {

using screenstest::ScreensFixture;

// Each test walks the real menus with clicks, the Escape key and scripted SDK answers, then reads
// the outcome from the shared state behind master(), run(), data() and screens(). Most of them
// start a run, end it by death or by leaving it, and wait for the results page, where the run's
// coins and distance are committed. Since memory and the save can differ, saved values are checked
// after data().LoadZmienne(), which reads them back. The class adds nothing to its fixture, and
// the last test builds its own game because the simulated SDK has to be chosen before the game
// exists.
class RoadTest : public ScreensFixture {};

TEST_F(RoadTest, StartUpBuildsTheSavedLevelsCastleAndTheMainPageWithItsPlayButton) {
    EXPECT_TRUE(data().Intro) << "start-up skipped the intro";
    ASSERT_TRUE(screens().Okno);
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(master().Tereny.size(), 1u);
    const Teren* castle = master().Tereny.front()->getComponent<Teren>();
    ASSERT_TRUE(castle);
    EXPECT_TRUE(castle->Pierwszy);
    // The screens point at this castle's own window, the place from which the next test measures
    // the dragon's start.
    EXPECT_EQ(screens().Okno.get(), castle->Okno.get());
    EXPECT_EQ(castle->transform().position(), (sky::Vec3{-819, -5, 0}));
    EXPECT_FALSE(castle->WykrNL->activeSelf());
    EXPECT_TRUE(button<btnStart>()) << "the Play button is on the main page";
    EXPECT_FALSE(screens().ButtonPauza->object().activeSelf());
    EXPECT_FALSE(master().GameOn);
    // front() makes the order matter: "200" has to be the first message sent, not just one of
    // them.
    EXPECT_EQ(sdk.sent().front(), "200") << "the main page was told to the SDK";
}

TEST_F(RoadTest, PlayStartsARunAtTheCastleWindowOnceAndADeathLeadsToTheSavedResults) {
    const sky::Vec3 window = screens().Okno->position();
    click(button<btnStart>());
    EXPECT_EQ(page(), IntManager::kRunPage);
    click(button<btnStart>());  // a double tap starts one run
    // Together with the wait below this brackets the start: GameOn is still false after 1.6 s and
    // has to turn true within 0.3 s more, so by about 1.9 s.
    play(1.6);
    EXPECT_FALSE(master().GameOn) << "the princess runs off first";
    EXPECT_TRUE(game.stepUntil([&] { return master().GameOn; }, 0.3));
    EXPECT_EQ(game.engine().findObjectsOfType<Kulka>().size(), 1u);
    // GameOn can turn true before PlayerSkr is set, so the dragon is waited for before Player is
    // dereferenced on the next line.
    ASSERT_TRUE(game.stepUntil([&] { return master().PlayerSkr.get() != nullptr; }, 1));
    EXPECT_NEAR(master().Player->position().x, window.x, 60);
    EXPECT_TRUE(screens().ButtonPauza->object().activeSelf());
    EXPECT_FLOAT_EQ(run().getLife(), run().StartLife);
    // A local copy, so that begin() and end() below belong to one vector whatever sent() returns.
    const std::vector<std::string> sent = sdk.sent();
    EXPECT_GE(std::count(sent.begin(), sent.end(), "201"), 1) << "Play tells the SDK";

    // Some ground, some coins, then the end of the life.
    EXPECT_TRUE(game.stepUntil([&] { return master().Dystans >= 3; }, 15));
    run().setCoinCollected(30);
    // The counters are read before the death because the results page changes them; the checks
    // after it are differences from these values.
    const int totalBefore = data().getTotalCoin();
    const int runsBefore = data().IleRazyEnd;
    const int savesBefore = data().Kroki;
    master().TempLewelExp = 2;  // as if a level were won
    // A Ref turns false once its object is destroyed, so holding the old pool lets the test see
    // that the pool was replaced and not reused.
    const sky::Ref<sky::SceneObject> oldPool = master().PoolP;
    dieAndWaitForResults();
    // Read after the death: the dragon may cover more ground until the run ends, so the figure is
    // at least 3 but not known in advance.
    const int metres = run().Distance;
    EXPECT_GE(metres, 3);
    EXPECT_FALSE(master().Player);
    EXPECT_TRUE(game.engine().findObjectsOfType<Kulka>().empty());
    EXPECT_FALSE(oldPool);
    ASSERT_TRUE(master().PoolP);
    // The name "P" has to lead to the new pool; a lookup still bound to the old one would hand out
    // a destroyed object.
    EXPECT_EQ(sky::PoolManager::get("P"), master().PoolP->getComponent<sky::SpawnPool>());
    EXPECT_TRUE(master().Wrogowie.empty() && master().Wozy.empty()) << "the lists name nothing gone";
    ASSERT_TRUE(screens().End);
    ASSERT_TRUE(results());
    EXPECT_FALSE(screens().ButtonPauza->object().activeSelf());
    EXPECT_EQ(screens().TopLinGame->localPosition(), (sky::Vec3{0, 150, 0})) << "the distance is parked";

    // Committed and saved: what the save file holds after the run.
    EXPECT_GT(data().Kroki, savesBefore);
    // Overwrites the values in memory with the stored ones, so the checks below fail if the commit
    // changed memory without saving it.
    data().LoadZmienne();
    EXPECT_EQ(data().IleRazyEnd, runsBefore + 1);
    EXPECT_EQ(data().getTotalCoin(), totalBefore + 30);
    EXPECT_EQ(data().ExtToalCoin, 30);
    EXPECT_EQ(data().LevelExp, 2);

    // The count-up: the coins, then the metres; the records follow.
    EXPECT_TRUE(game.stepUntil([&] { return results()->countedUp(); }, 10));
    EXPECT_EQ(results()->CoinLabel->getText(), "30");
    EXPECT_EQ(results()->DystanceLabel->getText(), std::to_string(metres));
    // A second load is needed because the records are written only with the count-up, after the
    // commit that was checked above.
    data().LoadZmienne();
    EXPECT_EQ(data().CoinsRecord, 30);
    EXPECT_EQ(data().DistanceRecord, metres);
    EXPECT_EQ(sky::Prefs::getInt("isFirstFinishGame"), 1);
    EXPECT_EQ(sky::Prefs::getInt("AchievementValue"), metres);

    // Its button leads back to the main page, at a castle built again, and to the next run.
    ASSERT_TRUE(homeButton());
    click(homeButton());
    EXPECT_TRUE(game.stepUntil([&] { return page() == IntManager::kMainPage; }, 1));
    EXPECT_FALSE(screens().End);
    EXPECT_FALSE(results());
    ASSERT_TRUE(screens().Okno);
    EXPECT_EQ(master().Tereny.size(), 1u);
    startRun();
    EXPECT_EQ(master().Dystans, 0);
    EXPECT_TRUE(game.stepUntil([&] { return master().Dystans >= 1; }, 15)) << "the next run covers ground";
}

TEST_F(RoadTest, TheCountUpsRunAtTheirRatesAndTheBandsOfTheDistanceEvent) {
    startRun();
    run().setCoinCollected(400);  // 2 s of coins at 200 a second
    dieAndWaitForResults(300);    // 3 s of metres at 100 a second
    ASSERT_EQ(run().Distance, 300);
    End& end = *results();
    // Coins first, at 200 a second, then the metres at 100 a second.
    ASSERT_TRUE(game.stepUntil([&] { return end.getCoinCount() > 0; }, 1));
    // The count is measured from a value taken once it is moving, so the delay before the count-up
    // begins does not enter the rate.
    int from = end.getCoinCount();
    play(1.0);
    EXPECT_NEAR(end.getCoinCount() - from, 200, 8);
    EXPECT_EQ(end.getDystansCount(), 0);
    // About one second of coins is left here, 400 less some 200 at 200 a second, so 1.5 s is
    // enough for the metres to begin.
    ASSERT_TRUE(game.stepUntil([&] { return end.getDystansCount() > 0; }, 1.5));
    EXPECT_EQ(end.getCoinCount(), 400);
    EXPECT_TRUE(end.Btn2Duble->object().activeSelf()) << "the x-coins button comes with the counted coins";
    from = end.getDystansCount();
    play(1.0);
    EXPECT_NEAR(end.getDystansCount() - from, 100, 4);
    // 1.0 s and 2.1 s make 3.1 s, just past the 3 s that 300 metres take. The buttons are due at
    // about 4 s, so they are still hidden now and are out after the next 1.1 s.
    play(2.1);
    EXPECT_EQ(end.getDystansCount(), 300);
    EXPECT_FALSE(end.OrginRight->object().activeSelf());
    play(1.1);
    EXPECT_TRUE(end.OrginRight->object().activeSelf()) << "the buttons a second after the distance";
    // The event carries the band and not the metres: 300 metres fall in band 2, as in the table
    // below.
    bool reached = false;
    for (const auto& e : sdk.events()) reached = reached || (e[0] == "ReachDistance" && e[1] == "2");
    EXPECT_TRUE(reached);

    // The pairs sit on both sides of the edges. A lower edge belongs to its band, so 499 gives 2
    // and 500 gives 3; below 100 there is no band, which is -1, and from 2000 upwards the band
    // stays 7.
    const struct {
        float metres;
        int band;
    } bands[] = {{0, -1},  {99.9f, -1}, {100, 0},  {199, 0},  {200, 1},  {300, 2},  {499, 2},
                 {500, 3}, {800, 4},    {1000, 5}, {1499, 5}, {1500, 6}, {2000, 7}, {1e9f, 7}};
    for (const auto& b : bands) EXPECT_EQ(End::GetLevel(b.metres), b.band) << b.metres;
}

TEST_F(RoadTest, TheXCoinsRewardPaysFourTimesOverOnceAndOnlyWhenItsMessageComes) {
    const struct {
        bool doubler;
        // The label ends at the run's 10 coins plus the reward: 10 + 40 = 50 without the doubler,
        // 10 + 70 = 80 with it.
        int label, paid;
    } cases[] = {{false, 50, 40}, {true, 80, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doubler ? "with the coin doubler" : "without");
        // The second case begins on the results page the first one ended on, and a run can only be
        // started from the main page.
        if (page() != IntManager::kMainPage) {
            game.tapKey(sky::Key::Escape);
            ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kMainPage; }, 1));
        }
        data().CoinDubler = c.doubler;
        startRun();
        run().setCoinCollected(0);
        // The doubler is off just while the ten coins are set, so both cases hold the same ten,
        // and on again before the results work out the reward.
        data().CoinDubler = false;
        run().setCoinCollected(10);
        data().CoinDubler = c.doubler;
        dieAndWaitForResults();
        End& end = *results();
        ASSERT_TRUE(game.stepUntil([&] { return end.Btn2Duble->object().activeSelf(); }, 2));
        // Taken after the results page has committed the run's own coins, so any later difference
        // is the reward alone.
        const int total = data().getTotalCoin();

        // The advert is not there: a toast, and nothing is paid.
        sdk.answer("55", "0");
        click(&end.Btn2Duble->object());
        play(0.5);
        EXPECT_EQ(data().getTotalCoin(), total);
        EXPECT_TRUE(end.Btn2Duble->object().activeSelf());

        // Watched: the reward comes with the message, once.
        sdk.answer("55", "1");
        click(&end.Btn2Duble->object());
        play(0.5);
        EXPECT_EQ(data().getTotalCoin(), total) << "nothing before the message";
        sdk.deliver("55|0");
        play(0.5);
        EXPECT_EQ(end.CoinLabel->getText(), std::to_string(c.label));
        EXPECT_EQ(data().getTotalCoin(), total + c.paid);
        EXPECT_FALSE(end.Btn2Duble->object().activeSelf());
        // The same message again, with the button already hidden: the total has to stay where the
        // first one left it.
        sdk.deliver("55|0");
        play(0.5);
        EXPECT_EQ(data().getTotalCoin(), total + c.paid);
        data().LoadZmienne();
        EXPECT_EQ(data().getTotalCoin(), total + c.paid) << "saved";
    }
}

TEST_F(RoadTest, NewRecordsAreKeptWhenTheResultsAreLeftBeforeTheyCountUp) {
    startRun();
    run().setCoinCollected(900);  // 4.5 s of coins
    dieAndWaitForResults(50);
    play(0.3);
    EXPECT_EQ(data().CoinsRecord, 0);
    // At 200 coins a second the count can have reached about 60 after 0.3 s, so a record of 900
    // can only come from the run's real totals and not from the running counters.
    game.tapKey(sky::Key::Escape);  // before its button comes in
    ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kMainPage; }, 1));
    data().LoadZmienne();
    EXPECT_EQ(data().CoinsRecord, 900);
    EXPECT_EQ(data().DistanceRecord, 50);
    EXPECT_TRUE(game.logContains("the new records are kept"));
}

TEST_F(RoadTest, PlayThenBackTwiceWithinTheRunsStartEndsOnTheResultsWithAFreshWorld) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (page() != IntManager::kMainPage) {
            game.tapKey(sky::Key::Escape);
            ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kMainPage; }, 1));
        }
        // Taken anew in each round, because every abandoned run has to replace the pool it began
        // with.
        const sky::Ref<sky::SceneObject> oldPool = master().PoolP;
        click(button<btnStart>());
        game.step(round == 0 ? 3 : 40);  // inside the first 0.2 s, then after it
        game.tapKey(sky::Key::Escape);
        EXPECT_TRUE(master().getPauza());
        // The first press pauses; this one lifts the pause and also leaves the run, which is why
        // the results page follows.
        game.tapKey(sky::Key::Escape);
        EXPECT_FALSE(master().getPauza());
        ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kResultsPage; }, 3));
        // A start takes between about 1.6 and 1.9 s, so one that survived the leaving would have
        // shown itself within these 2 s.
        play(2);
        EXPECT_EQ(page(), IntManager::kResultsPage) << "the run's start did not come back";
        EXPECT_FALSE(master().GameOn);
        EXPECT_FALSE(master().Player);
        EXPECT_TRUE(game.engine().findObjectsOfType<Kulka>().empty());
        EXPECT_FALSE(oldPool);
        ASSERT_TRUE(master().PoolP);
        EXPECT_EQ(sky::PoolManager::get("P"), master().PoolP->getComponent<sky::SpawnPool>());
    }
    for (const sky::LogLine& line : game.log()) EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
}

TEST_F(RoadTest, ThePauseButtonPausesAndThePauseWindowResumesOrLeavesTheRun) {
    startRun();
    sky::SceneObject& pause = screens().ButtonPauza->object();
    ASSERT_TRUE(pause.activeInHierarchy());
    click(&pause);
    ASSERT_TRUE(master().getPauza());
    ASSERT_TRUE(master().PauzaWindow);
    click(button<BtnContinue>());
    EXPECT_FALSE(master().getPauza());
    EXPECT_TRUE(master().GameOn);
    game.step();
    click(&pause);
    ASSERT_TRUE(master().getPauza());
    // Unlike continuing, this lifts the pause and ends the run at once: the run-over page is
    // already up after the click, and the results page follows within a second.
    click(button<Btn_MenuZgry>());
    EXPECT_FALSE(master().getPauza());
    EXPECT_FALSE(master().GameOn);
    EXPECT_EQ(page(), IntManager::kRunOverPage);
    EXPECT_TRUE(game.stepUntil([&] { return page() == IntManager::kResultsPage; }, 1));
}

TEST_F(RoadTest, TheReviveAdvertsRewardRevivesOnceDuringTheOfferAndNothingAfterIt) {
    sdk.answer("54", "1");
    startRun();
    // Kept only to be compared with the later dragon. It is never dereferenced, since the revival
    // puts a different Kulka in its place.
    Kulka* first = master().PlayerSkr.get();
    run().setLife(0);
    ASSERT_TRUE(master().ReviveBtnAd);
    click(master().ReviveBtnAd.get());
    EXPECT_FALSE(master().OdrodzilSie) << "only the reward revives";
    sdk.deliver("54|0");
    game.step();
    EXPECT_TRUE(master().OdrodzilSie);
    ASSERT_TRUE(game.stepUntil([&] { return master().PlayerSkr && master().PlayerSkr.get() != first; }, 5));
    // The same reward again, now that the dragon is back: it has to leave the running game alone.
    sdk.deliver("54|0");
    game.step();
    EXPECT_TRUE(master().GameOn);

    // The second death of the run offers nothing; a late reward for the first offer does nothing.
    ASSERT_TRUE(game.stepUntil([&] { return !master().KoniezZyciaB && sky::Time::timeScale() == 1; }, 5));
    run().setLife(0);
    ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kResultsPage; }, 12));
    sdk.deliver("54|0");
    game.step(5);
    // The flag was true after the first revival, so false here shows both that the end of the run
    // cleared it and that the late message did not set it again.
    EXPECT_FALSE(master().OdrodzilSie);
    EXPECT_FALSE(master().Player);

    // A new run's offer that runs out: its reward, arriving later, revives nothing.
    game.tapKey(sky::Key::Escape);
    ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kMainPage; }, 1));
    startRun();
    run().setLife(0);
    ASSERT_TRUE(master().ReviveBtnAd);
    click(master().ReviveBtnAd.get());
    // The button was pressed but no reward is delivered until the results page is up, so the offer
    // lapses with its advert still unanswered.
    ASSERT_TRUE(game.stepUntil([&] { return page() == IntManager::kResultsPage; }, 12));
    sdk.deliver("54|0");
    game.step(5);
    EXPECT_FALSE(master().OdrodzilSie);
    EXPECT_FALSE(master().Player);
}

TEST_F(RoadTest, TheCoinCountOfARunWithoutCoinsShowsNothingAndNeverDividesByNothing) {
    startRun();
    run().setCoinCollected(0);
    dieAndWaitForResults(0);
    End& end = *results();
    play(3);
    EXPECT_EQ(end.CoinLabel->getText(), "0");
    EXPECT_EQ(end.DystanceLabel->getText(), "0");
    EXPECT_FALSE(end.Btn2Duble->object().activeSelf());
    EXPECT_FALSE(end.OrginRight->object().activeSelf()) << "no distance, no buttons";
    EXPECT_EQ(data().CoinsRecord, 0);
    // With no coins collected, a pitch worked out as a share of the total would be 5 / 0, which is
    // infinite and which the next line rejects.
    end.setCoinCount(5);  // a tween by name could still set it
    EXPECT_TRUE(std::isfinite(end.CoinLabel->object().getComponent<sky::AudioSource>()->pitch));
}

}  // namespace

namespace {

// With the simulated SDK (the program's --simulate-sdk) the revive advert shows, holds the game still,
// and its reward revives the dragon.
TEST(SimulatedSdk, TheReviveAdvertHoldsTheGameStillThenRevivesTheDragon) {
    sky::test::GameOptions options;
    // Set before the game is constructed from these options.
    options.simulateSdk = true;
    sky::test::HeadlessGame game(options);
    game.step();
    DataCR::instance->Tutorial = true;
    Master& master = *Master::instance;
    // Looks the button up on each call and gives null while there is none, so the wait below can
    // poll it before the main page exists.
    auto play = [&]() -> sky::SceneObject* {
        btnStart* b = game.findObjectOfType<btnStart>();
        return b ? &b->object() : nullptr;
    };
    ASSERT_TRUE(game.stepUntil(
        [&] { return play() && master.intManagerSkr->PodstronT == IntManager::kMainPage; }, 2));
    play()->getComponent<sky::UIButton>()->click();
    ASSERT_TRUE(game.stepUntil([&] { return master.PlayerSkr.get() != nullptr; }, 3));
    const Kulka* first = master.PlayerSkr.get();
    PlayerManager::instance->setLife(0);
    ASSERT_TRUE(master.ReviveBtnAd);
    master.ReviveBtnAd->getComponent<sky::UIButton>()->click();
    // Checked with no step after the click: the advert is up at once, before any game time passes.
    EXPECT_TRUE(publisher::DesktopSdk::advertShowing());
    // The reward has to stay away for these 100 steps and then come within a second, which
    // separates an advert that holds the game from one that pays on the click.
    game.step(100);
    EXPECT_FALSE(master.OdrodzilSie) << "the advert is still on";
    EXPECT_TRUE(game.stepUntil([&] { return master.OdrodzilSie; }, 1));
    EXPECT_TRUE(game.stepUntil([&] { return master.PlayerSkr && master.PlayerSkr.get() != first; }, 5));
    EXPECT_TRUE(master.GameOn);
    for (const sky::LogLine& line : game.log()) EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
}

}  // namespace
