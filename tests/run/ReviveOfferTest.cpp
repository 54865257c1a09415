// The end of a life on the main scene: the dragon's death, the single-use revive, the revive offer's
// buttons and countdown, the coin and advert buttons, the buttonless countdown of a later death, the
// revive sequence, and what happens when the run is left while any of it runs.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"
#include "publisher/ReviveBtn.h"
#include "run/RunFixture.h"

namespace {

using runtest::RunFixture;

// Starts a run on the booted main scene, takes the dragon's last life and checks what the
// controller does next. Setting life to 0 leads to either an immediate item revive or a countdown,
// which a button can cut short by setting OdrodzilSie for the next 0.2-second step to act on. Save
// data such as coins, items and the advert flag is set before the run starts or before the death.
// Waits use scaled game time, so slow motion makes them last more frames.
class ReviveOfferTest : public RunFixture {
protected:
    // The life runs out the way the game takes it away: a loss through the run model.
    void die() { run().setLife(0); }

    // Presses and releases the finger over the middle of a revive button, as a player taps it.
    void tap(const sky::SceneObject& button) {
        // The button lives in the overlay camera's world, while the finger works in screen pixels,
        // so the position has to go through KameraGui and not the world camera.
        const sky::Vec3 at = master().KameraGui->worldToScreenPoint(button.transform().position());
        game.tapFinger({at.x, at.y});
    }

    // The button's face lies wholly inside the overlay camera's view.
    bool onScreen(const sky::SceneObject& button) {
        // The viewport corners (0,0) and (1,1) become the lower left and upper right of the
        // visible area in world units. A face that exactly touches an edge still counts as inside.
        const sky::Camera& gui = *master().KameraGui;
        const sky::Vec3 lo = gui.viewportToWorldPoint({0, 0, 0}), hi = gui.viewportToWorldPoint({1, 1, 0});
        const sky::Rect r =
            button.transform().find("Face")->object().getComponent<sky::UISprite>()->worldBounds();
        return r.min.x >= lo.x && r.min.y >= lo.y && r.max.x <= hi.x && r.max.y <= hi.y;
    }

    float fillOf(const sky::Ref<ReviveBtn>& button) { return button->prel->getFillAmount(); }
    // Between the death and the new dragon's arrival Player may still point at the old one, and it
    // is null once the run is taken down. Neither case counts as a revive.
    bool revivedOver(const Kulka& dead) {
        return master().Player && master().Player.get() != &dead.transform();
    }
};

TEST_F(ReviveOfferTest, ASingleUseReviveBringsTheDragonBackAtOnceAndIsUsedUpAndSaved) {
    data().SingleUseItems[0] = true;
    Kulka& dragon = startRun();
    ASSERT_TRUE(run().getOdrodzenie());
    // Kroki is used as a save counter here: a higher value after the death shows that the spent
    // item was written.
    const int saves = data().Kroki;
    die();
    EXPECT_TRUE(master().KoniezZyciaB);
    EXPECT_FALSE(data().SingleUseItems[0]);
    EXPECT_GT(data().Kroki, saves);
    // Reloading replaces the values in memory, so the next check reads the saved flag and not the
    // one just cleared.
    data().LoadZmienne();  // what the file holds
    EXPECT_FALSE(data().SingleUseItems[0]);
    EXPECT_FALSE(master().ReviveBtn);
    EXPECT_FALSE(master().ReviveBtnAd);

    // The 0.45 seconds here and the short wait below bracket the 0.5-second delay: the old dragon
    // must still be registered first, then the new one must follow promptly.
    play(0.45);
    EXPECT_EQ(master().Player.get(), &dragon.transform()) << "the new dragon drops in 0.5 s after the death";
    EXPECT_TRUE(game.stepUntil([&] { return revivedOver(dragon); }, 0.1));
    Kulka& revived = *master().PlayerSkr;
    EXPECT_FLOAT_EQ(run().getLife(), run().StartLife);
    EXPECT_FALSE(master().KoniezZyciaB);
    EXPECT_TRUE(revived.Atak);
    // While Atak is set the collider is off. Both are checked together here and again when the
    // protection ends.
    sky::Collider* body = revived.object().getComponent<sky::Collider>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->enabled());
    // Untouchable for one frame and 0.6 s of game time; the slow motion stretches that in real frames.
    play(0.55);
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(game.stepUntil([&] { return body->enabled(); }, 2));
    EXPECT_FALSE(revived.Atak);
    EXPECT_TRUE(game.logContains("Odradzanie3"));
    EXPECT_FALSE(game.logContains("has no state")) << "the rider plays its revive";
    EXPECT_EQ(master().IleByloOdzyw, 0);

    // The item's revive offered no button, so the next death of the run still gets the offer.
    EXPECT_TRUE(game.stepUntil([&] { return time().timeScale == 1; }, 3));
    // Waiting for normal speed first keeps the item revive's slow motion from overlapping the
    // second death.
    die();
    EXPECT_TRUE(master().ReviveBtnAd);
    EXPECT_TRUE(master().GameOn);
}

TEST_F(ReviveOfferTest, TheFirstDeathOffersTheAdvertButtonRightAndTheCoinButtonLeftOnScreenForSixSeconds) {
    Kulka& dragon = startRun();
    // Taken before the death so that the whole offer can be measured, including the 0.2 seconds
    // before the coin button.
    const double diedAt = time().time;
    die();
    ASSERT_TRUE(master().ReviveBtnAd);
    EXPECT_FALSE(master().ReviveBtn) << "the coin button follows 0.2 s later";
    // 30 steps of 0.2 seconds make the 6-second countdown.
    EXPECT_EQ(master().licznikR, 30);
    EXPECT_EQ(master().ReviveBtnAd->transform().parent(), master().AnchorCenter.get());
    EXPECT_FLOAT_EQ(master().ReviveBtnAd->transform().localScale().x, 0.1f);
    play(0.21);
    ASSERT_TRUE(master().ReviveBtn);
    // The counter rises by one for each button shown, so a full offer leaves it at 2.
    EXPECT_EQ(master().IleByloOdzyw, 2);
    EXPECT_GT(master().ReviveBtnAd->transform().localPosition().x, 0);
    EXPECT_LT(master().ReviveBtn->transform().localPosition().x, 0);
    EXPECT_TRUE(master().ReviveBtnAdSkr->NativeAds);
    EXPECT_FALSE(master().ReviveBtnSkr->NativeAds);
    // The in-run display gives way to the total the coin button pays from.
    EXPECT_FALSE(run().LifeSprite->object().activeSelf());
    EXPECT_FALSE(screens().CoinsInGame->object().activeSelf());
    EXPECT_TRUE(screens().TotalCoinsObj->object().activeSelf());

    play(1.5);  // popped in
    EXPECT_NEAR(master().ReviveBtn->transform().localScale().x, 1, 0.02);
    EXPECT_TRUE(onScreen(*master().ReviveBtn));
    EXPECT_TRUE(onScreen(*master().ReviveBtnAd));
    const sky::Rect coin =
        master().ReviveBtn->transform().find("Face")->object().getComponent<sky::UISprite>()->worldBounds();
    const sky::Rect ad =
        master().ReviveBtnAd->transform().find("Face")->object().getComponent<sky::UISprite>()->worldBounds();
    EXPECT_LT(coin.max.x, ad.min.x) << "the buttons do not overlap";
    // About 1.5 of the 6 seconds have gone since the coin button came, so a ring that empties
    // evenly stands near three quarters. The bounds leave room around that.
    const float fill = fillOf(master().ReviveBtnSkr);
    EXPECT_LT(fill, 1);
    EXPECT_GT(fill, 0.5f);
    EXPECT_FLOAT_EQ(fill, fillOf(master().ReviveBtnAdSkr));

    // Nobody takes it: the run ends when the 30 steps after the coin button have run out.
    play(4.3);
    // Some 6.01 seconds after the death, the run must still be on, because the countdown began 0.2
    // seconds late and ends at about 6.2.
    EXPECT_TRUE(master().GameOn);
    EXPECT_TRUE(game.stepUntil([&] { return !master().GameOn; }, 0.5));
    EXPECT_NEAR(time().time - diedAt, 0.2 + 6, 0.05);
    EXPECT_FALSE(master().ReviveBtn);
    EXPECT_FALSE(master().ReviveBtnAd);
    EXPECT_EQ(master().lastRunEnd(), Master::RunEnd::Death);
    EXPECT_FALSE(revivedOver(dragon));
}

TEST_F(ReviveOfferTest, TheCoinButtonWithFiveHundredCoinsRevivesAndChargesOnceHoweverOftenItIsTapped) {
    data().setTotalCoin(700);
    Kulka& dragon = startRun();
    die();
    // Waits until the buttons have popped in before a real finger tap is aimed at one.
    play(1.8);
    ASSERT_TRUE(master().ReviveBtn);
    sky::SceneObject& coinButton = *master().ReviveBtn;
    tap(coinButton);
    tap(coinButton);  // both inside one 0.2-second step
    EXPECT_EQ(data().getTotalCoin(), 200);
    // OdrodzilSie carries the purchase from the button to the countdown, which clears it when it
    // takes the buttons away.
    EXPECT_TRUE(master().OdrodzilSie);

    // At the next step the buttons go, the in-run display is back and the new dragon comes in.
    play(0.21);
    EXPECT_FALSE(master().ReviveBtn);
    EXPECT_FALSE(master().ReviveBtnAd);
    EXPECT_FALSE(master().OdrodzilSie);
    EXPECT_TRUE(run().LifeSprite->object().activeSelf());
    EXPECT_TRUE(screens().CoinsInGame->object().activeSelf());
    EXPECT_FALSE(screens().TotalCoinsObj->object().activeSelf());
    EXPECT_TRUE(game.stepUntil([&] { return revivedOver(dragon); }, 0.6));
    EXPECT_FLOAT_EQ(run().getLife(), run().StartLife);
    EXPECT_EQ(data().getTotalCoin(), 200);
    // Loads the file over memory, so the 200 left from 700 must have been stored.
    data().LoadZmienne();
    EXPECT_EQ(data().getTotalCoin(), 200) << "the payment is saved";
}

TEST_F(ReviveOfferTest,
       WithFewerThanFiveHundredCoinsTheCoinButtonDoesNothingAndTheAdvertButtonOnlyAsksTheBridge) {
    // One coin below the price of 500, the closest amount that must be refused.
    data().setTotalCoin(499);
    startRun();
    die();
    play(1.8);
    tap(*master().ReviveBtn);
    EXPECT_EQ(data().getTotalCoin(), 499);
    EXPECT_FALSE(master().OdrodzilSie);
    tap(*master().ReviveBtnAd);
    EXPECT_TRUE(game.logContains("ResurgenceAds"));
    EXPECT_FALSE(master().OdrodzilSie) << "only the advert's reward would revive";
    // Neither tap stops the countdown, so the run ends as it would with no tap.
    play(4.3);
    EXPECT_FALSE(master().GameOn);
    EXPECT_EQ(data().getTotalCoin(), 499);
}

TEST_F(ReviveOfferTest, ALaterDeathInTheRunWaitsSixSecondsWithNoButtonAndEndsTheRun) {
    // Exactly the price: 500 coins must be enough and leave 0.
    data().setTotalCoin(500);
    Kulka& first = startRun();
    die();
    play(0.3);
    master().ReviveBtnSkr->OnClick();
    EXPECT_TRUE(game.stepUntil([&] { return revivedOver(first); }, 1));
    EXPECT_EQ(data().getTotalCoin(), 0);
    // The second death waits for normal speed and the end of the revive's protection, so its
    // countdown is timed from a settled run.
    EXPECT_TRUE(game.stepUntil([&] { return time().timeScale == 1 && !master().PlayerSkr->Atak; }, 3));

    const double diedAt = time().time;
    die();
    EXPECT_TRUE(master().KoniezZyciaB);
    EXPECT_EQ(master().licznikR, 30);
    play(5.8);
    EXPECT_TRUE(master().GameOn);
    EXPECT_FALSE(master().ReviveBtn);
    EXPECT_FALSE(master().ReviveBtnAd);
    EXPECT_TRUE(game.stepUntil([&] { return !master().GameOn; }, 0.5));
    // The wait is 6 seconds and not 6.2, because no coin button has to appear before the countdown
    // begins.
    EXPECT_NEAR(time().time - diedAt, 6, 0.05);
    EXPECT_EQ(master().IleByloOdzyw, 2);
    EXPECT_EQ(screens().PodstronT, IntManager::kRunOverPage);
}

TEST_F(ReviveOfferTest, OnANarrowScreenTheButtonsShrinkToStayOnIt) {
    // A 4:3 screen, a very wide one and an upright one, where the room for two buttons side by
    // side differs most.
    const struct { int width, height; } screens[] = {{1024, 768}, {2400, 1080}, {720, 1280}};
    for (const auto& size : screens) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        sky::Screen::setSize(size.width, size.height);
        // The buttons are created directly, without a death, and asked for far out to each side,
        // so they must be pulled inward to be visible.
        master().StworzRevievBtnAds(5000);
        master().StworzBtnRevieve(-5000);
        // Bounds follow the scale, so measuring before the pop-in ends would pass for buttons that
        // are still small.
        play(1.6);
        EXPECT_TRUE(onScreen(*master().ReviveBtn));
        EXPECT_TRUE(onScreen(*master().ReviveBtnAd));
        const sky::Rect coin = master()
                                   .ReviveBtn->transform()
                                   .find("Face")
                                   ->object()
                                   .getComponent<sky::UISprite>()
                                   ->worldBounds();
        const sky::Rect ad = master()
                                 .ReviveBtnAd->transform()
                                 .find("Face")
                                 ->object()
                                 .getComponent<sky::UISprite>()
                                 ->worldBounds();
        EXPECT_LT(coin.max.x, ad.min.x);
        sky::destroy(master().ReviveBtn.get());
        sky::destroy(master().ReviveBtnAd.get());
        // The frame lets the destruction take effect before the next size creates its own pair.
        game.step();
    }
    // The screen size is static and would otherwise carry over into later tests.
    sky::Screen::setSize(sky::Screen::kDefaultWidth, sky::Screen::kDefaultHeight);
}

TEST_F(ReviveOfferTest, WithAdvertsRemovedOnlyTheCoinButtonIsOfferedInTheMiddle) {
    data().RemoveAdds = true;
    startRun();
    die();
    // With no advert button to come first, the coin button appears at the death itself, without
    // the 0.2-second wait.
    ASSERT_TRUE(master().ReviveBtn);
    EXPECT_FALSE(master().ReviveBtnAd);
    EXPECT_FLOAT_EQ(master().ReviveBtn->transform().localPosition().x, 0);
    play(1.6);
    EXPECT_FALSE(master().ReviveBtnAd);
    EXPECT_EQ(master().IleByloOdzyw, 1);
    EXPECT_TRUE(onScreen(*master().ReviveBtn));
}

TEST_F(ReviveOfferTest, ADeathIsHandledOncePerLifeAndOnlyOnTheRunPage) {
    startRun();
    // Away from the run page the loss of the last life must not start the death handling.
    screens().PodstronT = IntManager::kResultsPage;
    die();
    EXPECT_FALSE(master().KoniezZyciaB);
    screens().PodstronT = IntManager::kRunPage;
    // Life is already 0, so the handler is called directly. The second call must not start another
    // offer, which would push the count past 2.
    master().KoniecZycia();
    master().KoniecZycia();
    play(0.3);
    EXPECT_EQ(master().IleByloOdzyw, 2) << "one offer, two buttons";
}

TEST_F(ReviveOfferTest, TimeAddedToARunningCountdownNeverOverfillsTheRing) {
    startRun();
    die();
    play(1);
    // About 4 steps have gone, so 26 + 15 gives 41, well above the 30 that fill the ring. An
    // unlimited ratio would be about 1.4.
    master().licznikR += 15;  // the coin-shortage window's close
    // Just over one step, so the rings are redrawn from the raised count.
    play(0.21);
    EXPECT_FLOAT_EQ(fillOf(master().ReviveBtnSkr), 1);
    EXPECT_FLOAT_EQ(fillOf(master().ReviveBtnAdSkr), 1);
}

TEST_F(ReviveOfferTest, LeavingTheRunDuringTheCountdownTakesTheButtonsAwayAndNeverRevivesOrEndsTheRunAgain) {
    data().setTotalCoin(500);
    Kulka& dragon = startRun();
    int ends = 0;
    sky::EventKey key{this, {}};
    // A false argument marks the end of a run, so the counter shows a second ending.
    Master::StartGry.add(key, [&](bool on) { ends += on ? 0 : 1; });
    die();
    play(0.5);
    master().ReviveBtnSkr->OnClick();  // taken just as the run is left
    master().WyjscieZGry();
    EXPECT_EQ(ends, 1);
    // Long enough for two more countdown steps, which would act on the purchase if the countdown
    // had survived the exit.
    play(0.5);
    // StartGry outlives the test, while the handler refers to the local counter, so it has to be
    // removed before the test returns.
    Master::StartGry.remove(key);
    EXPECT_FALSE(master().ReviveBtn);
    EXPECT_FALSE(master().ReviveBtnAd);
    EXPECT_FALSE(revivedOver(dragon));
    EXPECT_FALSE(master().Player) << "the run was taken down";
    EXPECT_FALSE(run().getOdrodzenie()) << "no revive is left over for the next run";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(run().LifeSprite->object().activeSelf()) << "the in-run display stays off out of the run";
    EXPECT_EQ(master().lastRunEnd(), Master::RunEnd::Left);
}

TEST_F(ReviveOfferTest, ARunLeftDuringTheReviveSequenceIsNotBroughtBack) {
    data().SingleUseItems[0] = true;
    Kulka& dragon = startRun();
    die();
    // Leaves the run inside the 0.5-second gap before the new dragon would drop in.
    play(0.2);
    master().WyjscieZGry();
    play(1);
    EXPECT_FALSE(revivedOver(dragon));
    // Player alone could miss a dragon that exists but has not registered yet. One that is already
    // being destroyed does not count.
    EXPECT_FALSE(Kulka::instance && Kulka::instance.get() != &dragon && !Kulka::instance->destroying());
    EXPECT_FALSE(game.logContains("Odradzanie2"));
}

}  // namespace
