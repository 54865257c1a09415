// Knights, chariots and cargo wagons: when a knight throws, how it groans, freezes and thaws, what it
// and a chariot leave at their deaths, and what each kind of wagon sets off when it dies.
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/Bobma.h"
#include "enemies/Car_.h"
#include "enemies/Kon.h"
#include "enemies/Rycerz.h"
#include "enemies/WozZCzyms.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"

namespace enemytest {
namespace {

// Spawns knights, chariots and cargo wagons, brings a dragon near or deals damage straight to
// their Car_, and then looks at what appeared in the world. Results are found by object name:
// named() gathers the active objects and near() narrows them to a stretch of x, so enemies in one
// test must stand far enough apart. Many checks follow Dostal without a step, because the parts
// thrown at a death must exist, with their speeds, when the call returns. Sounds are compared with
// totals read before the event.
constexpr float kFar = -50000;  // away from the scene's own terrain piece

// Helpers shared by the tests; the constructor lets the first terrain join before an enemy is
// spawned.
class KnightsTest : public EnemyFixture {
protected:
    KnightsTest() {
        game.step(10);  // the scene's first terrain piece has joined the world
        master().PozKoniec = {1e6f, 0, 0};
    }

    // Unlike soldier(), this does not add the enemy to Master.Wrogowie, so growth of that list
    // after a death comes from what the death itself spawned.
    sky::SceneObject& enemy(const char* name, float x) {
        sky::SceneObject* o = spawnFromPool(std::string("Prefab/") + name, {x, 2, 0});
        return *o;
    }
    // The hit points may sit on a child of the enemy, while Rycerz is looked for on the root
    // itself.
    static Car_& life(sky::SceneObject& o) { return *o.getComponentInChildren<Car_>(); }
    static Rycerz& knight(sky::SceneObject& o) { return *o.getComponent<Rycerz>(); }

    // The active objects of this name (a template's root name).
    std::vector<sky::SceneObject*> named(const std::string& name) {
        std::vector<sky::SceneObject*> out;
        engine().forEachObject([&](sky::SceneObject& o) {
            // Objects resting in the pool are inactive and are passed over. Returning true keeps
            // the walk going, so all matches are gathered.
            if (o.activeInHierarchy() && o.name() == name) out.push_back(&o);
            return true;
        });
        return out;
    }
    // Of those, the ones within `r` of x (any height).
    std::vector<sky::SceneObject*> near(const std::string& name, float x, float r) {
        std::vector<sky::SceneObject*> out;
        for (sky::SceneObject* o : named(name))
            if (std::abs(o->transform().position().x - x) <= r) out.push_back(o);
        return out;
    }
    // Adds up the plays of several clips, for sounds where one of a set may be chosen. The log
    // keeps counting, so take a reading before the event and compare.
    static int plays(std::initializer_list<const char*> clips) {
        int n = 0;
        for (const char* c : clips) n += sky::AudioLog::count(c);
        return n;
    }
    static sky::Vec2 velocity(const sky::SceneObject* o) {
        return o->getComponent<sky::Rigidbody>()->velocity();
    }
};

TEST_F(KnightsTest, AKnightThrowsOnlyWithTheDragonMoreThan200AndLessThan400BehindIt) {
    struct Case {
        float ahead;
        // Both ends of the range are shut out: a knight exactly 200 or 400 ahead must not throw,
        // and only the one at 300 does.
        bool throws;
    } cases[] = {{200, false}, {300, true}, {400, false}};
    std::vector<sky::SceneObject*> knights;
    // All three stand in the world together, so a single dragon at kFar tests the three distances
    // at once.
    for (const Case& c : cases) knights.push_back(&enemy("KonRyc1", kFar + c.ahead));

    play(1);
    EXPECT_TRUE(named("Topor").empty()) << "no dragon, no attack";

    Kulka& dragon = floating({kFar, 3000, 0});
    dragon.Rig->setVelocity({0, 0});  // it holds still, right at kFar
    dragon.transform().setPosition({kFar, 3000, 0});
    ASSERT_TRUE(until([&] { return !named("Topor").empty(); }, 1));
    const auto axes = named("Topor");
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_NEAR(axes[0]->transform().position().x, kFar + 300, 30) << "from the knight 300 ahead";
    const sky::Vec2 v = velocity(axes[0]);
    EXPECT_LT(v.x, -99) << "back at the dragon";
    EXPECT_GT(v.x, -150);
    EXPECT_GT(v.y, 0) << "and up";
    // Gives the knights at 200 and 400 time to throw wrongly before they are judged to have held
    // back.
    play(0.5);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(knight(*knights[i]).wAtaku, cases[i].throws) << cases[i].ahead;
    EXPECT_EQ(named("Topor").size(), 1u);

    // The attack holds 2 seconds after its start; the next check after that throws again.
    play(1.1);
    // About 1.6 seconds have passed since the first axe was seen, so the attack still holds; 0.6
    // later, at about 2.2, the second axe is out.
    EXPECT_EQ(named("Topor").size(), 1u);
    play(0.6);
    EXPECT_EQ(named("Topor").size(), 2u);
}

TEST_F(KnightsTest, AKnightGroansAtEachHitItSurvivesAndDiesAfterItsHitPointsScatteringItsParts) {
    sky::SceneObject& o = enemy("KonRyc1", kFar);
    Car_& c = life(o);
    Rycerz& k = knight(o);
    play(0.5);
    const size_t soldiers = master().Wrogowie.size();
    const int groans = plays({"HurtArgh"});
    // Read before the fatal hit, so that the parts are searched for where the knight stood.
    const float x = o.transform().position().x;

    // Leaves the knight one hit point, so that the next hit, of 1, is exactly the fatal one.
    c.Dostal(o.transform().position(), c.LifeSetup - 1);
    game.step();
    EXPECT_EQ(k.Anim->currentStateName(), "Hit");
    EXPECT_EQ(plays({"HurtArgh"}), groans + 1);
    EXPECT_TRUE(o.activeInHierarchy());

    c.Dostal(o.transform().position(), 1);
    // The parts are looked for before any step, while they are still within 1 of the knight's x.
    EXPECT_EQ(near("RycerzDeth", x, 1).size(), 1u);
    EXPECT_EQ(near("Kosc1", x, 1).size(), 1u);
    for (sky::SceneObject* part : near("RycerzDeth", x, 1)) {
        EXPECT_GE(part->transform().position().y, o.transform().position().y);
        EXPECT_GE(velocity(part).y, 100) << "thrown up";
    }
    game.step(2);
    EXPECT_FALSE(o.activeInHierarchy()) << "back in the pool";
    EXPECT_EQ(plays({"HurtArgh"}), groans + 1) << "no groan for the death";
    EXPECT_EQ(master().Wrogowie.size(), soldiers) << "a knight leaves no spartans";
}

TEST_F(KnightsTest, AChariotsThreeRidersThrowInTurnAndItsDeathDropsThreeChargingSpartans) {
    sky::SceneObject& o = enemy("KonSlon", kFar + 300);
    Rycerz& k = knight(o);
    ASSERT_EQ(k.Anims.size(), 3u);
    floating({kFar, 3000, 0});
    play(0.25);
    EXPECT_TRUE(k.wAtaku);
    EXPECT_EQ(k.Anims[0]->currentStateName(), "Atack");
    // The riders throw one after another, so this waits until all three spears are out.
    ASSERT_TRUE(until([&] { return near("Wlocznia", kFar + 300, 100).size() == 3; }, 0.95));
    play(0.3);
    // The radius grows from 100 to 400 because the spears have flown on by now. A rider throwing
    // twice would make it more than three.
    EXPECT_EQ(near("Wlocznia", kFar + 300, 400).size(), 3u) << "one each";

    const size_t soldiers = master().Wrogowie.size();
    life(o).Dostal(o.transform().position(), 1000);
    const auto spartans = named("RycerzSpartan");
    ASSERT_EQ(spartans.size(), 3u);
    ASSERT_EQ(master().Wrogowie.size(), soldiers + 3);
    for (size_t i = 0; i < 3; ++i) {
        // Spartan i is matched with rider i and with the i-th new entry in Wrogowie, so the test
        // relies on objects being walked in the order they were spawned.
        const sky::Vec3 rider = k.Anims[i]->transform().position();
        const Wrog* w = spartans[i]->getComponent<Wrog>();
        EXPECT_TRUE(w->RunOnStart);
        EXPECT_NEAR(spartans[i]->transform().position().x, rider.x, 80.5f);
        EXPECT_EQ(master().Wrogowie[soldiers + i].get(), &spartans[i]->transform());
    }
    // The kind of bone is left open: one of each or three alike both pass, as long as they add up
    // to three.
    EXPECT_EQ(near("Kosc0", kFar + 300, 1).size() + near("Kosc1", kFar + 300, 1).size() +
                  near("Kosc2", kFar + 300, 1).size(),
              3u);
}

TEST_F(KnightsTest, AFrozenChariotShowsItsIceAndStopsItsRidersAndEveryHitCrunchesTheIce) {
    sky::SceneObject& o = enemy("KonSlon", kFar);
    Car_& c = life(o);
    Rycerz& k = knight(o);
    play(0.5);
    ASSERT_FALSE(k.SprajkLud->activeSelf());
    auto crunches = [] {
        return plays({"Audio/IceChrup1", "Audio/IceChrup2", "Audio/IceChrup3", "Audio/IceChrup4"});
    };
    // This counts puffs active at the moment, not a running total, so the number can fall again as
    // they end.
    auto puffs = [&] { return named("PartDSmal").size(); };
    const int frozenSounds = plays({"IceFroz"});
    const int crunched = crunches();
    const size_t puffed = puffs();

    // The trigger is handed straight to the handler, so freezing does not wait for the physics to
    // report a contact.
    c.onTriggerEnter(thing(24, o.transform().position(), "F"));
    game.step(2);
    EXPECT_TRUE(k.SprajkLud->activeSelf());
    for (const auto& rider : k.Anims) EXPECT_FALSE(rider->enabled());
    EXPECT_EQ(plays({"IceFroz"}), frozenSounds + 1);
    EXPECT_EQ(puffs(), puffed + 1);
    EXPECT_FLOAT_EQ(master().PartSize, 60);

    // Even a hit of 1 breaks the ice: it is hidden, the riders' animators run again and one crunch
    // is heard.
    c.Dostal(o.transform().position(), 1);
    game.step();
    EXPECT_FALSE(k.SprajkLud->activeSelf());
    for (const auto& rider : k.Anims) EXPECT_TRUE(rider->enabled());
    EXPECT_EQ(crunches(), crunched + 1);

    play(1);  // the knock-back is over; not frozen now, the next hit still crunches and puffs
    // Read afresh, since puffs from the freezing and the first hit may have ended during the
    // second just played.
    const size_t before = puffs();
    c.Dostal(o.transform().position(), 1);
    game.step();
    EXPECT_EQ(crunches(), crunched + 2);
    EXPECT_EQ(puffs(), before + 1);
}

TEST_F(KnightsTest, AWagonsDeathScattersTwoPiecesOfDebrisAndSetsOffItsCargo) {
    struct Case {
        const char* name;
        bool big, nuke;
        // "Woz" comes twice because the flags set below, not the name alone, decide the cargo; the
        // last case carries nothing and must drop only debris.
        size_t stones;
    } cases[] = {{"Woz", true, false, 3}, {"WozNuke", false, true, 0}, {"Woz", false, false, 0}};
    // A dragon well behind the wagons, flying on: the debris and stones take half again its speed.
    Kulka& dragon = floating({kFar - 5000, 3000, 0});
    dragon.Rig->setVelocity({200, 0});
    float x = kFar;
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.name) + (cs.big ? " big" : "") + (cs.nuke ? " nuke" : ""));
        // The wagons stand 3000 apart, at -47000, -44000 and -41000, so the searches within 200
        // never pick up pieces of the one before.
        x += 3000;
        sky::SceneObject& o = enemy(cs.name, x);
        WozZCzyms& w = *o.getComponent<WozZCzyms>();
        w.DuzyBoom = cs.big;
        w.Nuke = cs.nuke;
        play(0.5);
        const int booms = plays({"explo2"});
        // Despite its name this is the time scale before the blast, the value that slow motion
        // must fall below.
        const double slow = engine().time().timeScale;
        std::vector<sky::Vec3> points;
        // Copied before the death, as the points belong to the wagon and their positions could
        // change with it.
        for (const auto& p : w.KamSpam) points.push_back(p->position());

        // Read right before the hit, as the dragon may no longer fly at exactly 200. At 200 the
        // pieces would leave at 300.
        const float v = dragon.Rig->velocity().x;
        ASSERT_GT(v, 100);
        life(o).Dostal(o.transform().position(), 1000);
        const sky::Vec3 p = o.transform().position();
        const auto debris = near("CZ_dom", p.x, 1);
        ASSERT_EQ(debris.size(), 2u);
        for (const sky::SceneObject* d : debris) {
            EXPECT_NEAR(velocity(d).x, 1.5f * v, 0.01f);
            EXPECT_GE(velocity(d).y, 50);
        }

        const auto stones = near("KamienFiz", p.x, 200);
        ASSERT_EQ(stones.size(), cs.stones);
        for (size_t i = 0; i < stones.size(); ++i) {
            // An exact match is possible since no step has moved the stones yet. It also relies on
            // finding them in the order of their points.
            EXPECT_EQ(stones[i]->transform().position(), points[i]) << "at its own start point";
            EXPECT_NEAR(velocity(stones[i]).x, 1.5f * v, 0.01f);
            EXPECT_GE(velocity(stones[i]).y, 50);
        }

        const auto rings = near("BombaNuke", p.x, 1);
        const auto marks = near("Plamka", p.x, 1);
        ASSERT_EQ(rings.size(), cs.nuke ? 1u : 0u);
        ASSERT_EQ(marks.size(), cs.nuke ? 1u : 0u);
        if (cs.nuke) {
            // The size and time of the ring are passed through the shared master, which still
            // holds them after the ring has copied them.
            EXPECT_FLOAT_EQ(master().BSkala, 500);
            EXPECT_FLOAT_EQ(master().BTime, 1);
            const Bobma& ring = *rings[0]->getComponent<Bobma>();
            EXPECT_FLOAT_EQ(ring.Skala, 500) << "the ring took the settings as it spawned";
            EXPECT_FLOAT_EQ(ring.Speed, 1);
            EXPECT_FLOAT_EQ(marks[0]->transform().position().z, -20);
            EXPECT_FLOAT_EQ(marks[0]->transform().localScale().x, 30);
        }
        play(0.1);
        EXPECT_EQ(plays({"explo2"}), booms + (cs.big || cs.nuke ? 1 : 0));
        if (cs.big || cs.nuke) {
            EXPECT_LT(engine().time().timeScale, slow) << "slow motion";
        }
        // Lets the slow motion pass before the next wagon; were time still slowed, the next
        // comparison with the scale before the blast could fail.
        play(2);
    }
}

TEST_F(KnightsTest, AWagonShortOfStartPointsSaysSoOnceAndThrowsOnlyTheStonesItHasPointsFor) {
    // Two wagons with the same shortage are needed to show that the second one does not repeat the
    // message.
    for (int i = 0; i < 2; ++i) {
        sky::SceneObject& o = enemy("Woz", kFar + 3000 * i);
        WozZCzyms& w = *o.getComponent<WozZCzyms>();
        ASSERT_EQ(w.KamienieFizStr.size(), 3u);
        // Three stones but one point: the smaller number decides, so a single stone is thrown.
        w.KamSpam.resize(1);
        play(0.5);
        life(o).Dostal(o.transform().position(), 1000);
        EXPECT_EQ(near("KamienFiz", o.transform().position().x, 200).size(), 1u);
        play(2);
    }
    int said = 0;
    // Searches the whole log of the game, so the single line allowed covers both wagons together.
    for (const sky::LogLine& l : game.log())
        if (l.text.find("start points (KamSpam)") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace enemytest
