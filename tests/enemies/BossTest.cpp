// Bosses: when they attack, what their attack clips throw, how they take hits and die, and the lava
// boss's lightning with its strike, its sky and its cleanup.
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/Boss.h"
#include "enemies/BossLawa.h"
#include "enemies/BossShot.h"
#include "enemies/Car_.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "run/GradientBackground.h"

namespace enemytest {
namespace {

// Spawns bosses from the pool, puts a dragon and the camera view around them, and reads the
// results from shared state: the fight flags and boss count, the run's life, the sky, the sound
// log and the text log. Some tests let the boss's own tick start the attack, others call the
// clip's methods directly to skip the wait. Counts are mostly compared with a value taken just
// before the action, because sounds, shots and log lines pile up within a test.
class BossTest : public EnemyFixture {
protected:
    BossTest() {
        game.step(10);  // the scene's first terrain piece has joined the world
        // The carriage tests show that a carriage at the end of the newest chunk is removed or put
        // back; a million units to the right is beyond every boss here.
        master().PozKoniec = {1e6f, 0, 0};
    }

    // A boss template from the pool, standing on the ground at `x`.
    Boss& boss(const std::string& name, float x) {
        sky::SceneObject* o = spawnFromPool("Prefab/" + name, {x, 2, 0});
        Boss* b = o ? o->getComponent<Boss>() : nullptr;
        EXPECT_NE(b, nullptr) << name << " has a Boss";
        return *b;
    }
    // The world x at a screen fraction of the world camera.
    float xAt(float fraction) { return master().Kamera2d->viewportToWorldPoint({fraction, 0.5f, 0}).x; }
    // During a crossfade this gives the state being entered, so an attack counts as begun from the
    // first frame of its blend.
    static std::string_view state(const Boss& b) {
        const sky::Animator& a = *b.BossAnim;
        return a.isInTransition() ? a.nextStateName() : a.currentStateName();
    }
    // Speed separates the two kinds: above zero is a shot in flight, anything else is a lava patch
    // lying on the ground.
    std::vector<BossShot*> shots(bool flying) {
        std::vector<BossShot*> out;
        for (BossShot* s : engine().findObjectsOfType<BossShot>())
            if ((s->speed > 0) == flying) out.push_back(s);
        return out;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int logged(const char* text) {
        int n = 0;
        for (const sky::LogLine& l : sky::Log::lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    void despawn(Boss& b) { pool().despawn(&b.object()); }
};

// Both screen limits are exclusive: 0.2 and 1.4 give no attack, 0.21 and 1.39 do. The rows at the
// limits keep the dragon to the left of the boss, so that the limit alone decides them.
TEST_F(BossTest, ABossAttacksOnlyInViewAheadOfTheDragonWhileTheFightIsOnAndItLives) {
    Kulka& dragon = floating({0, 300, 0});
    game.step();
    Boss& b = boss("WozBoss", xAt(0.6f));
    struct Case {
        const char* what;
        float bossAt, dragonAt;  // screen fractions
        bool fight, dragonThere, dying, attacks;
    } cases[] = {
        {"left of the dragon", 0.5f, 0.6f, true, true, false, false},
        {"at 0.2", 0.2f, 0.1f, true, true, false, false},
        {"at 1.4", 1.4f, 0.3f, true, true, false, false},
        {"past 1.4", 1.6f, 0.3f, true, true, false, false},
        {"before the fight", 0.6f, 0.3f, false, true, false, false},
        {"without a dragon", 0.6f, 0.3f, true, false, false, false},
        {"dying", 0.6f, 0.3f, true, true, true, false},
        {"in view, ahead", 0.6f, 0.3f, true, true, false, true},
        {"just inside 0.2", 0.21f, 0.1f, true, true, false, true},
        {"just inside 1.4", 1.39f, 0.3f, true, true, false, true},
    };
    // No frame runs between the rows, so the camera stays still and each fraction maps through the
    // same view. MojUpdate is called directly for the same reason.
    for (const Case& c : cases) {
        dragon.transform().setPosition({xAt(c.dragonAt), 300, 0});
        b.BosObj->setPosition({xAt(c.bossAt), 2, 0});
        master().StartBoss = c.fight;
        master().Player = c.dragonThere ? &dragon.transform() : nullptr;
        b.CarSkr->zabity = c.dying;
        // Cleared for each row, or a row that attacked would leave its flag set for the next one.
        b.wAtaku = false;
        b.MojUpdate();
        EXPECT_EQ(b.wAtaku, c.attacks) << c.what;
    }
    b.CarSkr->zabity = false;
}

TEST_F(BossTest, TheTickStartsAnAttackWhoseClipThrowsAndTheNextWaitsForThePause) {
    Kulka& dragon = floating({0, 400, 0});
    play(2);  // the camera settles on the dragon
    Boss& b = boss("WozBoss", xAt(0.8f));
    master().StartBoss = true;
    // The two roars are summed because the test accepts either one.
    const int roars = sky::AudioLog::count("Audio/BossRyk1") + sky::AudioLog::count("Audio/BossRyk2");
    const int shotsSounded = sky::AudioLog::count("Missle");
    ASSERT_TRUE(until([&] { return b.wAtaku; }, 0.6));
    EXPECT_EQ(state(b), "Atak");
    const double started = now();
    play(1.5);
    EXPECT_GT(sky::AudioLog::count("Audio/BossRyk1") + sky::AudioLog::count("Audio/BossRyk2"), roars);
    EXPECT_EQ(sky::AudioLog::count("Missle") - shotsSounded, 2) << "the clip fires twice";
    EXPECT_FALSE(shots(true).empty()) << "its shots are out";
    // The flag outlasts the clip: after 1.5 seconds the animation is idle again, while wAtaku
    // stays set until 3.5 to 4.8 seconds after the start.
    EXPECT_EQ(state(b), "Idle") << "the clip ends";
    ASSERT_TRUE(until([&] { return !b.wAtaku; }, 5));
    EXPECT_GE(now() - started, 3.5 - 0.05);
    EXPECT_LE(now() - started, 4.8 + 0.05);
    EXPECT_TRUE(until([&] { return b.wAtaku; }, 0.6)) << "the next attack on the next tick";
    EXPECT_LT(master().Kamera2d->worldToViewportPoint(b.BosObj->position()).x, 1.4f);
    EXPECT_GT(master().Kamera2d->worldToViewportPoint(dragon.transform().position()).x, 0.2f);

    // Back to the pool in the middle of its pause, it comes out idle and ready.
    despawn(b);
    // At 2.5 the boss is past the 1.4 limit, so no new attack can start and hide whether the
    // respawn cleared the old one.
    Boss& again = boss("WozBoss", xAt(2.5f));
    // The same object must come back, otherwise the checks below would look at a fresh boss and
    // prove nothing about reuse.
    ASSERT_EQ(&again, &b);
    EXPECT_FALSE(again.wAtaku);
    EXPECT_EQ(state(again), "Idle");
}

TEST_F(BossTest, EveryBossTemplateIsABossWhoseAttackClipThrowsItsKind) {
    floating({0, 400, 0});
    play(2);  // the camera settles on the dragon
    master().StartBoss = true;
    enum Kind { Fire, Lava, Lightning };
    struct Case {
        const char* name;
        Kind kind;
        bool mega;
    } cases[] = {{"WozBoss", Fire, true},
                 {"WozBoss2", Lava, true},
                 {"WozBoss3", Fire, true},
                 {"WozBoss4", Lightning, true},
                 {"KonRyc_B", Fire, false}};
    for (const Case& c : cases) {
        Boss& b = boss(c.name, xAt(0.8f));
        EXPECT_TRUE(b.CarSkr->Boss) << c.name;
        EXPECT_EQ(b.CarSkr->MegaBoss, c.mega) << c.name;
        EXPECT_TRUE(b.CarSkr->PartKont) << c.name;
        // One component serves both lava and lightning bosses; its Blyskawica flag tells them
        // apart.
        BossLawa* lava = b.getComponent<BossLawa>();
        EXPECT_EQ(b.getComponent<BossFire>() != nullptr, c.kind == Fire) << c.name;
        EXPECT_EQ(lava != nullptr, c.kind != Fire) << c.name;
        if (lava) {
            EXPECT_EQ(lava->Blyskawica, c.kind == Lightning) << c.name;
        }
        const size_t patchesBefore = shots(false).size();
        bool lit = false, fired = false;
        for (int i = 0; i < 110; ++i) {  // 2.2 seconds: a tick and the attack clip
            game.step();
            // Lightning and flying shots can be over before the loop ends, so they are remembered
            // as soon as they are seen. Patches are only compared after it.
            lit = lit || (lava && lava->lightning());
            fired = fired || !shots(true).empty();
        }
        EXPECT_EQ(fired, c.kind == Fire) << c.name;
        EXPECT_EQ(lit, c.kind == Lightning) << c.name;
        EXPECT_EQ(shots(false).size() > patchesBefore, c.kind == Lava) << c.name << ": a patch under its aim";
        despawn(b);
        // A shot still in flight would set fired for the next row, whatever that boss throws.
        play(1.5);  // whatever it threw settles
    }
}

TEST_F(BossTest, HitsPlayHitAndALethalHitThrowsTheDebrisOnceWithoutBursts) {
    Boss& b = boss("KonRyc_B", -60000);
    // Two hits of 3 leave 4 of the 10 points, so the later hit of 10 is the lethal one.
    b.CarSkr->LifeSetup = b.CarSkr->Life = 10;
    // A single debris template makes the expected count exact: one more wheel, and still one more
    // a second later.
    b.Skwaki = {sky::TemplateRef("Prefab/BossWheel")};
    master().OldVel = 200;
    const int cries = sky::AudioLog::count("MonstArgh") + sky::AudioLog::count("MonstArgh2");
    for (int i = 1; i <= 2; ++i) {
        // Back to Idle before each hit, so that the second Hit state cannot be a leftover of the
        // first.
        b.BossAnim->play("Idle");
        b.CarSkr->Dostal({0, 0, 0}, 3);
        EXPECT_EQ(b.BossAnim->currentStateName(), "Hit") << i;
        game.step();
        EXPECT_EQ(sky::AudioLog::count("MonstArgh") + sky::AudioLog::count("MonstArgh2"), cries + i);
    }
    auto wheels = [&] {
        int n = 0;
        engine().forEachObject([&](sky::SceneObject& o) {
            // The name only has to begin with BossWheel, and inactive wheels, such as those parked
            // in the pool, are left out.
            n += o.activeInHierarchy() && o.name().rfind("BossWheel", 0) == 0;
            return true;
        });
        return n;
    };
    const int before = wheels();
    const int explosions = sky::AudioLog::count("explo2");
    master().IloscBosowNaScenie = 2;  // another boss lives: the fight goes on
    b.CarSkr->Dostal({0, 0, 0}, 10);
    EXPECT_EQ(wheels(), before + 1);
    play(1);
    EXPECT_EQ(wheels(), before + 1) << "once";
    EXPECT_FALSE(b.object().activeInHierarchy());
    EXPECT_EQ(sky::AudioLog::count("explo2"), explosions) << "no bursts for a plain boss";
    EXPECT_EQ(b.bursts(), 0);
}

TEST_F(BossTest, AMegaBossDiesThroughItsBurstsEndsTheFightAndRaisesTheLevel) {
    Boss& b = boss("WozBoss", -70000);
    // Set after the spawn, so that whatever the spawn did to the count, this is the last boss and
    // its death takes it from 1 to 0.
    master().IloscBosowNaScenie = 1;
    master().JestBossFight = true;
    const int level = master().TempLewelExp;
    const int death = sky::AudioLog::count("MonstDeth");
    b.CarSkr->Dostal({0, 0, 0}, b.CarSkr->Life);
    EXPECT_EQ(b.BossAnim->currentStateName(), "Deth");
    EXPECT_EQ(sky::AudioLog::count("MonstDeth"), death + 1);
    ASSERT_TRUE(until([&] { return !b.object().activeInHierarchy(); }, 15)) << "slowed down meanwhile";
    EXPECT_GT(b.bursts(), 0);
    EXPECT_LE(b.bursts(), Boss::kMaxBursts);
    const int made = b.bursts();
    play(2);
    EXPECT_EQ(b.bursts(), made) << "the bursts end with the body";
    EXPECT_EQ(master().IloscBosowNaScenie, 0);
    EXPECT_EQ(master().TempLewelExp, level + 1);
    EXPECT_FALSE(master().JestBossFight);

    // A death sequence that outlives its 1 to 2.5 seconds stops at 50 bursts.
    Boss& other = boss("WozBoss2", -71000);
    // Called directly instead of through a lethal hit, to run the sequence up to its cap; the
    // check below therefore asks for exactly the maximum, not at most.
    other.MegaBossKill(true);
    play(40);
    EXPECT_EQ(other.bursts(), Boss::kMaxBursts);
}

// Prepares the lightning tests, which call the throw themselves instead of waiting for the clip.
class LightningTest : public BossTest {
protected:
    // A lightning boss in view on the ground, its dragon at `dragonAt`, the cycle's first sky 3.
    BossLawa& ready(sky::Vec3 dragonAt, bool underground) {
        Kulka& dragon = floating({0, 300, 0});
        game.step();
        dragon.transform().setPosition(dragonAt);
        dragon.underGroundTemp = underground;
        // A kinematic body is not moved by gravity or contacts, so the dragon stays at the depth
        // it was given.
        if (underground) dragon.Rig->setBodyType(sky::BodyType::Kinematic);
        // With 3 first in the cycle, finding sky 3 after the strike shows that the thunder sky was
        // replaced.
        GradientBackground::instance->Zestaw = {3, 4};
        Boss& b = boss("WozBoss4", dragonAt.x + 500);
        return *b.getComponent<BossLawa>();
    }
    GradientBackground& sky() { return *GradientBackground::instance; }
};

TEST_F(LightningTest, UndergroundTheStrikeCostsNoLifeAndLeavesLavaOnTheGroundAbove) {
    BossLawa& lava = ready({-50000, -120, 0}, true);
    run().ResetLife(3);
    const size_t patches = shots(false).size();
    const int blasts = sky::AudioLog::count("Exp2");
    lava.Ryk();  // the clip's roar charges the aura first
    EXPECT_TRUE(lava.Elektro->activeSelf());
    EXPECT_TRUE(lava.PartikleBzz->activeSelf());
    lava.LawaSpam();
    EXPECT_TRUE(sky().Grzmot);
    EXPECT_EQ(sky().WybraneTloId, BossLawa::kThunderSky);
    sky::SceneObject* ball = nullptr;
    // The ball appears only some time into the throw, so the condition also stores it on the first
    // frame it exists.
    ASSERT_TRUE(until([&] { return (ball = lava.ball()) != nullptr; }, 1.5));
    EXPECT_TRUE(lava.Swiatlo->activeSelf());
    EXPECT_NEAR(lava.Swiatlo->transform().position().y, 0, 0.5f) << "the marker is on the ground above";
    // The ball flies an arc from the weapon and lands on the marker as the strike falls.
    float highest = -1e9f;
    ASSERT_TRUE(until(
        [&] {
            // Only an active ball counts, so its place after it is returned to the pool cannot
            // raise the maximum.
            if (ball->activeInHierarchy()) highest = std::max(highest, ball->transform().position().y);
            return !lava.lightning();
        },
        1));
    // Parked in the pool, the ball keeps the place it had on the frame of the strike.
    const sky::Vec3 ballAt = ball->transform().position(), markerAt = lava.Swiatlo->transform().position();
    EXPECT_NEAR(ballAt.x, markerAt.x, 1);
    EXPECT_NEAR(ballAt.y, markerAt.y, 1);
    EXPECT_GT(highest, lava.CelBron->position().y) << "it rises on its way";
    // Read before the next step, so that the patch is compared with where the dragon was when the
    // strike fell.
    const float dragonX = Kulka::instance->transform().position().x;
    EXPECT_FALSE(ball->activeInHierarchy()) << "the ball is back in the pool";
    game.step();  // the sound loads
    EXPECT_FLOAT_EQ(run().getLife(), 3);
    EXPECT_EQ(sky::AudioLog::count("Exp2"), blasts + 1);
    ASSERT_EQ(shots(false).size(), patches + 1);
    EXPECT_NEAR(shots(false).back()->transform().position().y, 0, 0.5f);
    EXPECT_NEAR(shots(false).back()->transform().position().x, dragonX, 0.5f);
    EXPECT_FALSE(sky().Grzmot);
    EXPECT_EQ(sky().WybraneTloId, 3) << "the cycle's first sky";
    EXPECT_FALSE(lava.Swiatlo->activeSelf());
    EXPECT_FALSE(lava.Elektro->activeSelf());
    EXPECT_FALSE(lava.PartikleBzz->activeSelf());
}

// Each strike takes one whole life, as from 1.5 to 0.5. With a start of 5, the package is offered
// when 0.5 or 2.5 is left and not when 3 is left.
TEST_F(LightningTest, AboveGroundTheStrikeTakesOneLifeAndOffersTheHealthPackageByTheRules) {
    BossLawa& lava = ready({-50000, 600, 0}, false);
    struct Case {
        float life, start, after;
        int packages;
    } cases[] = {{1.5f, 5, 0.5f, 1}, {3.5f, 5, 2.5f, 1}, {4, 5, 3, 0}};
    for (const Case& c : cases) {
        run().StartLife = c.start;
        run().ResetLife(c.life);
        const int before = logged("ShowHealthPackage");
        const int zaps = sky::AudioLog::count("Wray");
        lava.LawaSpam();
        ASSERT_TRUE(until([&] { return !lava.lightning(); }, 2)) << c.life;
        // Taken before the step that loads the sound, since the dragon may move during it.
        const sky::Vec3 dragonAt = Kulka::instance->transform().position();
        game.step();  // the sound loads
        EXPECT_FLOAT_EQ(run().getLife(), c.after) << c.life;
        EXPECT_EQ(logged("ShowHealthPackage") - before, c.packages) << c.life;
        EXPECT_EQ(sky::AudioLog::count("Wray"), zaps + 1);
        sky::SceneObject* bolt = master().DoSakowania->findChild("Blyskawica");
        ASSERT_NE(bolt, nullptr) << "the strike lives under the bin";
        EXPECT_NEAR(bolt->transform().position().y, dragonAt.y, 1) << "at the dragon";
        play(1.5);
        // The bin must be free of the old bolt before the next row, because the lookup is by name
        // and could find it instead of the new one.
        EXPECT_EQ(master().DoSakowania->findChild("Blyskawica"), nullptr) << "its flash is over";
    }
}

TEST_F(LightningTest, WithoutADragonNothingIsHitAndASwitchedOffBossPutsTheSkyBack) {
    BossLawa& lava = ready({-50000, 600, 0}, false);
    run().ResetLife(3);
    lava.LawaSpam();
    // Five frames put the loss of the dragon in the middle of the throw, not before it.
    game.step(5);
    sky::destroy(&Kulka::instance->object());
    // The master's reference goes as well as the dragon itself, so the strike finds a target by
    // neither route.
    master().Player = nullptr;
    const size_t patches = shots(false).size();
    ASSERT_TRUE(until([&] { return !lava.lightning(); }, 2));
    EXPECT_FLOAT_EQ(run().getLife(), 3);
    EXPECT_EQ(shots(false).size(), patches);
    EXPECT_FALSE(sky().Grzmot);
    EXPECT_EQ(sky().WybraneTloId, 3);

    // Returned to the pool halfway through its throw.
    Kulka& dragon = floating({-50000, 600, 0});
    game.step();
    (void)dragon;
    lava.LawaSpam();
    sky::SceneObject* ball = nullptr;
    ASSERT_TRUE(until([&] { return (ball = lava.ball()) != nullptr; }, 1.5));
    game.step(5);
    pool().despawn(&lava.object());
    // No frame runs between the despawn and these checks, so the cleanup has to happen within the
    // despawn itself.
    EXPECT_FALSE(lava.lightning());
    EXPECT_FALSE(sky().Grzmot);
    EXPECT_EQ(sky().WybraneTloId, 3);
    EXPECT_FALSE(ball->activeInHierarchy());
    const float life = run().getLife();
    play(1.5);
    EXPECT_FLOAT_EQ(run().getLife(), life) << "no strike falls";
}

TEST_F(BossTest, TheLavaStrikeNeedsGroundWithinReachOfItsAim) {
    for (const auto& [y, patch] : {std::pair{2.0f, true}, std::pair{600.0f, false}}) {
        Boss& b = boss("WozBoss2", -40000);
        // The helper always spawns at height 2, so the height is set again here: from 2 the ground
        // is within reach, from 600 it is not, and then neither patch nor blast appears.
        b.transform().setPosition({-40000, y, 0});
        BossLawa& lava = *b.getComponent<BossLawa>();
        const size_t patches = shots(false).size();
        const int blasts = sky::AudioLog::count("Exp2");
        lava.LawaSpam();
        game.step();  // the sound loads
        EXPECT_EQ(shots(false).size(), patches + (patch ? 1 : 0)) << y;
        EXPECT_EQ(sky::AudioLog::count("Exp2"), blasts + (patch ? 1 : 0)) << y;
        despawn(b);
    }
}

TEST_F(BossTest, AFireShotFliesAtTheDragonAndCostsHalfALifeOnce) {
    Kulka& dragon = floating({-30000, 300, 0});
    // Standing still 400 units from the boss, the dragon stays where the shot was aimed.
    dragon.Rig->setVelocity({0, 0});
    run().ResetLife(3);
    Boss& b = boss("WozBoss", -29600);
    b.getComponent<BossFire>()->PociskSpam();
    // Stops the test here if there is no shot, since the next line takes the first one.
    ASSERT_EQ(shots(true).size(), 1u);
    BossShot& shot = *shots(true).front();
    EXPECT_TRUE(until([&] { return !shot.object().activeInHierarchy(); }, 3));
    // One hit takes 3 down to 2.5; a second hit by the same shot would leave 2.
    EXPECT_FLOAT_EQ(run().getLife(), 2.5f);
}

}  // namespace
}  // namespace enemytest
