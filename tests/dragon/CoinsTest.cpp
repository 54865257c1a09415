// Coins: placed coins and tokens taken by the dragon's collector, their flying pickups, groups and
// the perfect jump, the screen coin, the pitch of the coin sound and the coin magnet.
#include <string>
#include <vector>

#include "DragonFixture.h"
#include "dragon/CoinAnim.h"
#include "dragon/CoinKont.h"
#include "dragon/CoinMotio.h"
#include "dragon/CoinPitch.h"
#include "dragon/CoinSet.h"
#include "dragon/PowerUpSpamSt.h"
#include "dragon/ZbieraczMonet.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"
#include "services/ObiektyManager.h"

namespace dragontest {
namespace {

// Places coins, tokens and groups near a hovering dragon and steps the game until money, sounds or
// the collector's radius change. Payment is delayed: contact hides the coin, and a flying pickup
// pays when it arrives, so tests wait with `until` and some play on to catch a second payment. Run
// money, coin pitch and magnets live in shared services rather than in the coins, so tests set
// them first or compare with a count read beforehand.
class CoinsTest : public DragonFixture {
protected:
    ZbieraczMonet& collector(Kulka& dragon) {
        ZbieraczMonet* z = dragon.object().getComponentInChildren<ZbieraczMonet>();
        EXPECT_NE(z, nullptr) << "the dragon template carries the coin collector";
        return *z;
    }
    // A magnet acts by changing this radius, so the magnet tests read it as the measure of what is
    // in force.
    float reach(Kulka& dragon) { return collector(dragon).ColliderMy->radius(); }
    // A placed coin or token from its template, under `parent` when given.
    CoinSet& placed(const char* path, sky::Vec3 at, sky::SceneObject* parent = nullptr) {
        const sky::Template* t = engine().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        sky::SceneObject* o = engine().instantiate(*t, at, sky::Quat::identity(), parent);
        return *o->getComponent<CoinSet>();
    }
    // A group of `n` coins in a row at `at`, `gap` units apart.
    CoinKont& group(int n, sky::Vec3 at, float gap = 8) {
        sky::SceneObject* o = engine().createObject("Zestaw");
        o->transform().setPosition(at);
        CoinKont* g = o->addComponent<CoinKont>();
        // With the default gap of 8, three coins are asked for at x offsets 0, 8 and 16. They all
        // join before the game steps again; a group that is still empty at its first step counts
        // as perfect.
        for (int i = 0; i < n; ++i) placed("Prefab/Coin", at + sky::Vec3{gap * i, 0, 0}, o);
        return *g;
    }
    int coins() { return run().getCoinCollected(); }
};

TEST_F(CoinsTest, ACoinPaysOnceThroughItsPickupAndAScreenCoinPaysItsAmountTwiceWithTheDoubler) {
    for (bool doubler : {false, true}) {
        DataCR::instance->CoinDubler = doubler;
        Kulka& dragon = hovering();
        run().setCoinCollected(0);
        CoinSet& coin = placed("Prefab/Coin", dragon.transform().position() + sky::Vec3{10, 0, 0});
        ASSERT_TRUE(until([&] { return coins() > 0; }, 2)) << "the pickup reaches the dragon";
        EXPECT_FALSE(coin.object().activeSelf()) << "the coin is hidden once taken";
        play(1);
        EXPECT_EQ(coins(), doubler ? 2 : 1);

        // NagrPrzek holds the amount the screen coin pays. Together with the placed coin that
        // makes 1 + 3 = 4, or 2 + 6 = 8 with the doubler.
        Master::instance->NagrPrzek = 3;
        sky::SceneObject* screen =
            sky::PoolManager::get("GUI")->spawn(sky::TemplateRef("Prefab/CoinMotio"), {0, 0, 0});
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(until([&] { return !screen->activeSelf(); }, 5)) << "the screen coin arrives";
        play(0.5);
        EXPECT_EQ(coins(), doubler ? 8 : 4) << "doubler " << doubler;
        // The next pass spawns a dragon of its own, so this one goes first and a step runs in
        // between.
        sky::destroy(&dragon.object());
        game.step();
    }
}

TEST_F(CoinsTest, ASpeedTokenPaysNoCoinButPushesTheDragonWhenItsPickupArrives) {
    Kulka& dragon = hovering();
    dragon.Rig->setVelocity({200, 0});
    run().setCoinCollected(0);
    const int whips = sky::AudioLog::count("WhipFast");
    const int chimes = sky::AudioLog::count("CoinColect");
    placed("Prefab/SpeedToken", dragon.transform().position() + sky::Vec3{10, 0, 0});
    // The chime marks the pickup's arrival, while WhipFast sounds earlier, on contact. Waiting for
    // the chime means the speed is read as soon as the push is due.
    ASSERT_TRUE(until([&] { return sky::AudioLog::count("CoinColect") > chimes; }, 2));
    EXPECT_EQ(sky::AudioLog::count("WhipFast"), whips + 1) << "the token's own sound on contact";
    EXPECT_GT(v(dragon).x, 200 + 50) << "a push along the velocity";
    EXPECT_EQ(coins(), 0);
}

TEST_F(CoinsTest, TheCoinPitchRisesByATenthAndWrapsFromTheTopBackTo07) {
    float pitch = 0.8f;
    // Starting at 0.8, four steps climb to 1.2, the highest value kept. The fifth gives 0.7
    // instead of 1.3, and the climb goes on from there.
    const float expected[] = {0.9f, 1.0f, 1.1f, 1.2f, 0.7f, 0.8f, 0.9f};
    for (float e : expected) {
        advanceCoinPitch(pitch);
        EXPECT_NEAR(pitch, e, 1e-4f);
    }
    // Every placed coin or token contact advances it.
    Kulka& dragon = hovering();
    Master& master = *Master::instance;
    // One coin and one token are two contacts: 0.8 becomes 0.9, then 1.0.
    master.PiczCoin = 0.8f;
    placed("Prefab/Coin", dragon.transform().position());
    placed("Prefab/SpeedToken", dragon.transform().position());
    play(0.2);
    EXPECT_NEAR(master.PiczCoin, 1.0f, 1e-4f);
}

TEST_F(CoinsTest, AGroupTakenWholeWithoutTheMagnetIsAPerfectJumpWorthFiveMore) {
    Kulka& dragon = hovering();
    Master& master = *Master::instance;
    run().setCoinCollected(0);
    const int perfect = master.IlePrefectJump;
    const int chirps = sky::AudioLog::count("chlipOut");
    CoinKont& whole = group(3, dragon.transform().position());
    game.step();
    ASSERT_TRUE(until([&] { return coins() >= 8; }, 6)) << "three coins and the popup's five: " << coins();
    EXPECT_EQ(master.IlePrefectJump, perfect + 1);
    // IleT is the number of coins the group still waits for. It went from 3 to 0 here, and
    // reaching zero is what makes the jump perfect.
    EXPECT_EQ(whole.IleT, 0);
    EXPECT_EQ(sky::AudioLog::count("chlipOut"), chirps + 1) << "the perfect label's sound";
    play(2);
    EXPECT_EQ(coins(), 8) << "the bonus is paid once";
}

TEST_F(CoinsTest, CoinsTakenWithTheMagnetOnDoNotCountTheirGroupDownAndSoundTheString) {
    Kulka& dragon = hovering();
    Master& master = *Master::instance;
    // The arguments are the radius and the time in seconds. The farthest coin lies 60 + 2 * 30 =
    // 120 units away, inside the 150, so the hovering dragon can take all three without moving to
    // them.
    collector(dragon).Powieksz(150, 10);
    const int perfect = master.IlePrefectJump;
    const int strings = sky::AudioLog::count("struna2");
    CoinKont& g = group(3, dragon.transform().position() + sky::Vec3{60, 0, 0}, 30);
    play(1);
    EXPECT_EQ(g.IleT, 3) << "taken, but not counted";
    // One struna2 per coin shows that all three were really taken, so an IleT still at 3 cannot
    // come from coins that were missed.
    EXPECT_EQ(sky::AudioLog::count("struna2"), strings + 3);
    EXPECT_EQ(master.IlePrefectJump, perfect);
}

TEST_F(CoinsTest, AnEmptyGroupIsPerfectAtOnceAndWithNoDragonItsPopupRisesOverTheGroup) {
    Master& master = *Master::instance;
    const int perfect = master.IlePrefectJump;
    sky::SceneObject* o = engine().createObject("Zestaw");
    o->transform().setPosition({700, 200, 0});
    // No coin is added under it, so there is nothing to wait for and the first step already finds
    // it complete. With no dragon spawned, the score and popup positions have to come from the
    // group itself.
    o->addComponent<CoinKont>();
    game.step();
    EXPECT_EQ(master.IlePrefectJump, perfect + 1);
    EXPECT_EQ(master.ScorePoz, (sky::Vec3{700, 200, 0})) << "pieces start before a dragon registers";
    EXPECT_EQ(master.PozSuperJump, (sky::Vec3{700, 200, 0}));
}

TEST_F(CoinsTest, TheMagnetWidensTheReachForItsTimeThenEndsWithItsSoundAndPuff) {
    Kulka& dragon = hovering();
    Master& master = *Master::instance;
    EXPECT_FLOAT_EQ(reach(dragon), ZbieraczMonet::kReach);
    const int outs = sky::AudioLog::count("MagnezOut");
    collector(dragon).Powieksz(150, 10);
    EXPECT_FLOAT_EQ(reach(dragon), 150);
    EXPECT_TRUE(master.MamMagnez);
    ASSERT_TRUE(collector(dragon).Partikle) << "the magnet's particles are made on first use";
    EXPECT_TRUE(collector(dragon).Partikle->activeSelf());
    // The two waits bracket the end of a 10 s magnet: at 9.8 s it must still be on, at 10.2 s it
    // must be gone.
    play(9.8);
    EXPECT_FLOAT_EQ(reach(dragon), 150);
    play(0.4);
    EXPECT_FLOAT_EQ(reach(dragon), ZbieraczMonet::kReach);
    EXPECT_FALSE(master.MamMagnez);
    EXPECT_FALSE(collector(dragon).Partikle->activeSelf());
    EXPECT_EQ(sky::AudioLog::count("MagnezOut"), outs + 1);
}

// Magnets belong to the run: a short one taken during a long one does not end it, and the widest
// on is the reach until the last ends.
TEST_F(CoinsTest, OverlappingMagnetsKeepTheWidestReachUntilTheLastEnds) {
    Kulka& dragon = hovering();
    Master& master = *Master::instance;
    ZbieraczMonet& z = collector(dragon);
    z.Powieksz(150, 1e10f);  // the props panel's, for the rest of the run
    play(1);
    z.Powieksz(150, 10);
    // The short magnet began at 1 s and ended at 11 s. This wait reaches 11.5 s, so a reach still
    // at 150 can only come from the long one.
    play(10.5);
    EXPECT_FLOAT_EQ(reach(dragon), 150) << "the run-long magnet is still on";
    EXPECT_TRUE(master.MamMagnez);

    // Without this the run-long magnet would still be in the list, holding the reach at 150 where
    // the checks below expect 120 and then kReach.
    master.coinMagnets.clear();  // a new run
    // Both start together, one for 2 s and one for 4 s. The checks fall at 1 s with both on, at
    // 2.5 s with only the 120 left, and at 4.5 s with none.
    z.Powieksz(200, 2);
    z.Powieksz(120, 4);
    play(1);
    EXPECT_FLOAT_EQ(reach(dragon), 200);
    play(1.5);
    EXPECT_FLOAT_EQ(reach(dragon), 120) << "the wider one ended, the other goes on";
    EXPECT_TRUE(master.MamMagnez);
    play(2);
    EXPECT_FLOAT_EQ(reach(dragon), ZbieraczMonet::kReach);
    EXPECT_FALSE(master.MamMagnez);
}

TEST_F(CoinsTest, ADragonThatStartsDuringAMagnetTakesItOver) {
    Kulka& first = hovering();
    collector(first).Powieksz(150, 10);
    play(2);
    // The magnet is kept with the run in Master and not in the collector, so destroying this
    // dragon must not end it.
    sky::destroy(&first.object());
    game.step();
    Kulka& second = hovering({500, 3000, 0});
    game.step();
    EXPECT_EQ(ZbieraczMonet::instance.get(), &collector(second));
    EXPECT_FLOAT_EQ(reach(second), 150);
    EXPECT_TRUE(Master::instance->MamMagnez) << "the dragon's start keeps the run's magnet";
    // About 2 s were used up before the change of dragons, so this goes just past the 10 s end.
    // Had the second dragon restarted the magnet, it would last until about 12 s and still be on
    // here.
    play(8.5);
    EXPECT_FLOAT_EQ(reach(second), ZbieraczMonet::kReach) << "and it ends when it was due";
    EXPECT_FALSE(Master::instance->MamMagnez);
}

TEST_F(CoinsTest, ABadMagnetIsIgnoredWithALogLine) {
    Kulka& dragon = hovering();
    // Zero, a negative and NaN are refused as a radius, and NaN below as a time. NaN needs its own
    // care, because every ordered comparison with it is false and a plain `r <= 0` lets it
    // through.
    for (float r : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) collector(dragon).Powieksz(r, 10);
    collector(dragon).Powieksz(150, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(reach(dragon), ZbieraczMonet::kReach);
    EXPECT_FALSE(Master::instance->MamMagnez);
    EXPECT_TRUE(game.logContains("ignores a magnet"));
}

TEST_F(CoinsTest, AThrownCoinFliesUpThenHomesOntoTheDragonAndPaysItsValueOnce) {
    Kulka& dragon = hovering();
    run().setCoinCollected(0);
    Master& master = *Master::instance;
    sky::SpawnPool& pool = *sky::PoolManager::get("P");
    // The pool may hand the same object out again, so the second pass checks that what the first
    // flight changed, such as the trigger flag, is set back on spawning.
    for (int use = 0; use < 2; ++use) {
        // This is a hand-over slot: it has to be filled before the spawn, during which the coin
        // takes its value. Clearing it afterwards shows that the coin pays from its own copy.
        master.PodajMonety = 4;
        sky::SceneObject* coin = pool.spawn(ObiektyManager::instance->CoinPhysics,
                                            dragon.transform().position() + sky::Vec3{-300, -200, 0});
        ASSERT_NE(coin, nullptr);
        master.PodajMonety = 0;  // the value was taken in the spawn
        sky::Collider* collider = coin->getComponent<sky::Collider>();
        EXPECT_FALSE(collider->isTrigger()) << "solid while it flies up, on every use " << use;
        game.step();
        EXPECT_GT(coin->getComponent<sky::Rigidbody>()->velocity().y, 250);
        // Going inactive marks the arrival. By then the collider has become a trigger, which lets
        // the homing coin pass through solid things.
        ASSERT_TRUE(until([&] { return !coin->activeSelf(); }, 3));
        EXPECT_TRUE(collider->isTrigger());
        EXPECT_EQ(coins(), 4 * (use + 1));
    }
    play(1);
    EXPECT_EQ(coins(), 8);
}

TEST_F(CoinsTest, WithoutADragonAThrownCoinOnlyFallsAndADecorativeCoinStaysPut) {
    // With no Player in Master the thrown coin has nothing to home onto, so it stays active and
    // gravity brings it down.
    Master::instance->Player = {};
    run().setCoinCollected(0);
    Master::instance->PodajMonety = 4;
    sky::SceneObject* thrown =
        sky::PoolManager::get("P")->spawn(ObiektyManager::instance->CoinPhysics, {0, 2000, 0});
    sky::SceneObject* shown = engine().createObject("CoinAnim");
    shown->transform().setPosition({100, 2000, 0});
    // This object is built directly instead of coming out of a pool, so the spawn call has to be
    // made by hand.
    shown->addComponent<CoinAnim>()->onSpawned();
    play(2);
    EXPECT_TRUE(thrown->activeSelf());
    EXPECT_LT(thrown->transform().position().y, 2000);
    EXPECT_EQ(shown->transform().position(), (sky::Vec3{100, 2000, 0}));
    EXPECT_EQ(coins(), 0);
}

TEST_F(CoinsTest, ADecorativeCoinSwingsOutAndFliesIntoTheDragonPayingNothing) {
    Kulka& dragon = hovering();
    run().setCoinCollected(0);
    const int chimes = sky::AudioLog::count("CoinBlum");
    sky::SceneObject* o = engine().createObject("CoinAnim");
    o->transform().setPosition(dragon.transform().position() + sky::Vec3{-100, 0, 0});
    CoinAnim* coin = o->addComponent<CoinAnim>();
    coin->onSpawned();
    // StartPoz is read after onSpawned, and the swing is measured from it.
    const sky::Vec3 start = coin->StartPoz;
    float highest = start.y, rightmost = start.x;
    // The coin may be destroyed when it arrives, which would leave the raw pointer `o` dangling.
    // The Ref turns false instead, so the loop tests it before it touches `o`.
    const sky::Ref<sky::SceneObject> alive(o);
    ASSERT_TRUE(until(
        [&] {
            if (!alive || !alive->activeSelf()) return true;
            highest = std::max(highest, o->transform().position().y);
            rightmost = std::max(rightmost, o->transform().position().x);
            return false;
        },
        5));
    EXPECT_GT(rightmost, start.x + 50) << "it swings out ahead";
    EXPECT_GT(highest, start.y + 10) << "and up";
    play(0.1);
    EXPECT_EQ(sky::AudioLog::count("CoinBlum"), chimes + 1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(CoinsTest, ATerrainPiecesCoinsBelongToTheirGroupsAndItsTokenAndSpawnerAreInPlace) {
    engine().loadSceneAsync("W0_L_Z0_L0");
    // The load is asynchronous, so the game has to step before the piece's objects can be searched
    // for.
    game.step(3);
    const std::vector<CoinKont*> groups = engine().findObjectsOfType<CoinKont>();
    ASSERT_FALSE(groups.empty());
    for (CoinKont* g : groups) {
        EXPECT_EQ(g->IleT, 7) << g->object().path();
        for (const auto& child : g->object().children()) {
            const CoinSet* coin = child->getComponent<CoinSet>();
            ASSERT_NE(coin, nullptr);
            // The link back to the group is what lets a taken coin count its group down, so each
            // coin must point to its own parent.
            EXPECT_EQ(coin->CoinKontSkr.get(), g);
            EXPECT_EQ(coin->Rodzaj, 0);
        }
    }
    int tokens = 0;
    for (const CoinSet* c : engine().findObjectsOfType<CoinSet>())
        if (c->Rodzaj == 1) {
            ++tokens;
            EXPECT_FALSE(c->CoinKontSkr) << "a token belongs to no group";
        }
    EXPECT_EQ(tokens, 1);
    const std::vector<PowerUpSpamSt*> spawners = engine().findObjectsOfType<PowerUpSpamSt>();
    ASSERT_EQ(spawners.size(), 1u);
    // Kinds 0 and 3 are both accepted, so the test does not depend on which of the two the spawner
    // has.
    EXPECT_TRUE(spawners[0]->Rodzaj == 0 || spawners[0]->Rodzaj == 3);
}

}  // namespace
}  // namespace dragontest
