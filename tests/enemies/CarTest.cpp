// The prince's carriage: woken by its detector it flees at a speed tied to the dragon's, stops at a
// wall ahead, knows when it is on the ground; fire knocks it back and wears it down; its wreck hands
// its prince to the dragon and throws debris away from it. Boss carriages stay in the fight until
// they are wrecked, and the last wreck ends it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "dragon/Ksiaze.h"
#include "enemies/Armia.h"
#include "enemies/Car.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "run/Budowla.h"
#include "run/Prel.h"

namespace enemytest {
namespace {

class CarTest : public EnemyFixture {
protected:
    CarTest() {
        game.step(10);  // the scene's first terrain piece has joined the world
        master().PozKoniec = {1e6f, 0, 0};
    }

    // A carriage as a terrain chunk spawns it, its detector without a random lead.
    Car& carriage(sky::Vec3 at) {
        sky::SceneObject* o = spawnFromPool("Prefab/Car_1", at);
        Car* c = o->getComponent<Car>();
        if (Wykrywacz* d = c->Wykrywacz->getComponent<Wykrywacz>()) d->OffsetD = 0;
        return *c;
    }
    // A boss carriage: the pool hands the same object back, now spawned as a boss.
    Car& bossCarriage(sky::Vec3 at) {
        Car& c = carriage(at);
        if (c.Boss) return c;  // a boss already, from an earlier use
        pool().despawn(&c.object());
        c.Boss = true;
        Car& again = carriage(at);
        EXPECT_EQ(&again, &c);
        return again;
    }
    static bool alive(const Car& c) { return c.object().activeInHierarchy(); }
    static sky::Rigidbody& body(Car& c) { return *c.getComponent<sky::Rigidbody>(); }
    // Where the world camera's top-left corner is now.
    sky::Vec2 topLeft() { return master().Kamera2d->viewportToWorldPoint({0, 1, 0}).xy(); }
    int hiddenParts(const Car& c) {
        int n = 0;
        for (const auto& part : c.DemageSkr->Czesci) n += !part->activeSelf();
        return n;
    }
};

TEST_F(CarTest, TheDetectorStartsTheFlightAndTheWreckHandsThePrinceToTheDragon) {
    Kulka& dragon = floating({-60600, 300, 0});
    master().OldVel = 400;
    sky::Log::clear();
    Car& c = carriage({-60000, 2, 0});
    game.step(3);
    EXPECT_EQ(c.SpeedT, 0);
    EXPECT_FALSE(c.KonAudio->enabled()) << "silent while it waits";
    EXPECT_EQ(c.object().tag(), "Car");

    // The detector sits 1.2 s of the dragon's speed ahead: 480 units before the carriage.
    dragon.transform().setPosition({-60470, 300, 0});
    game.step(2);
    EXPECT_TRUE(sky::Log::contains("RUN"));
    EXPECT_FALSE(c.Wykrywacz->activeSelf());
    EXPECT_FLOAT_EQ(c.SpeedT, 800) << "a first dash at twice the dragon's speed";
    EXPECT_TRUE(c.Anim->getBool("Run"));
    EXPECT_TRUE(c.KonAudio->enabled());
    play(0.6);
    EXPECT_GT(body(c).velocity().x, 300) << "eased towards its speed";
    EXPECT_LT(c.SpeedT, 800) << "the regulation took over";

    // Wrecked: the prince rides the dragon, three pieces fly away from it, a blast and a shake.
    const size_t princes = dragon.zebrKsiazeta.size();
    const int booms = sky::AudioLog::count("ExploKaroca");
    c.Zabij();
    EXPECT_FALSE(alive(c));
    ASSERT_EQ(dragon.zebrKsiazeta.size(), princes + 1);
    EXPECT_TRUE(dragon.zebrKsiazeta.back()->object().activeInHierarchy());
    game.step();
    EXPECT_EQ(sky::AudioLog::count("ExploKaroca"), booms + 1);
    std::vector<std::string> pieces;
    for (const sky::Rigidbody* b : engine().findObjectsOfType<sky::Rigidbody>())
        if (b->object().activeInHierarchy() && b->object().name().rfind("Skr_", 0) == 0) {
            pieces.push_back(b->object().name());
            EXPECT_GT(b->velocity().x, 100) << b->object().name() << " flies away from the dragon";
        }
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, (std::vector<std::string>{"Skr_", "Skr_1", "Skr_2"}));
}

TEST_F(CarTest, ItsSpeedFollowsTheDragonsByWhereItIsOnTheScreen) {
    // High in the view, clear of the scene's own ground.
    auto onScreen = [&](float fraction) {
        return master().Kamera2d->viewportToWorldPoint({fraction, 0.9f, 0});
    };
    struct Case {
        const char* what;
        float carAt, dragonAt;  // screen fractions
        float lo, hi;           // the speed after one regulation tick, times the dragon's
    };
    const Case cases[] = {
        {"ahead on screen: its factor falls from 1.3", 0.5f, 0.3f, 1.28f, 1.28f},
        {"at the right edge: it waits", 0.98f, 0.8f, 0.5f, 0.5f},
        {"passed by the dragon: it spurts", 0.5f, 0.6f, 1.286f, 2.045f},
    };
    Kulka& dragon = floating(onScreen(0.5f) + sky::Vec3{0, 400, 0});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        master().OldVel = 100;
        dragon.transform().setPosition(onScreen(k.dragonAt) + sky::Vec3{0, 400, 0});
        Car& c = carriage(onScreen(k.carAt));
        body(c).setGravityScale(0);
        c.Wykrywacz->setActive(false);
        c.Run();
        EXPECT_FLOAT_EQ(c.SpeedT, 200) << "a first dash at twice the dragon's speed";
        play(0.16);
        EXPECT_GE(c.SpeedT, k.lo * 100 - 0.01f);
        EXPECT_LE(c.SpeedT, k.hi * 100 + 0.01f);
        if (k.lo != k.hi) {
            EXPECT_FLOAT_EQ(c.Liczba, 2);
        }
        c.Usun();
        game.step();
    }
}

TEST_F(CarTest, AProbeInTheGroundStopsItUntilTheNextRegulationTick) {
    floating({-70600, 400, 0});
    master().OldVel = 40;
    Car& c = carriage({-70000, 2, 0});
    game.step(2);
    const sky::Vec3 probe = c.Sprawdzacz->position();
    sky::SceneObject* wall = engine().createObject("Sciana");
    wall->setLayer(8);
    wall->transform().setPosition({probe.x + 70, probe.y, 0});
    wall->addComponent<sky::BoxCollider>()->setSize({160, 16});
    c.Run();
    ASSERT_GT(c.SpeedT, 0);
    EXPECT_TRUE(until([&] { return c.SpeedT == 0; }, 0.6)) << "the housekeeping saw the wall ahead";
    EXPECT_TRUE(until([&] { return c.SpeedT > 0; }, 0.16)) << "the regulation sets a new speed";
    EXPECT_TRUE(alive(c));
}

TEST_F(CarTest, OnTheGroundItsRunningSoundPlaysAndInTheAirItIsMuted) {
    Car& c = carriage({-75000, 2, 0});
    c.setSpeed(100);
    play(0.3);
    EXPECT_TRUE(c.getKonGround()) << "the ground is 16 units below its body";
    EXPECT_FALSE(c.KonAudio->mute);
    body(c).setGravityScale(0);
    c.transform().setPosition({-75000, 40, 0});
    game.step(2);
    EXPECT_FALSE(c.getKonGround());
    EXPECT_TRUE(c.KonAudio->mute);
}

TEST_F(CarTest, FireCostsTwoHitPointsAHitWithAnImmuneKnockBackAndTheLethalHitOnlyWrecks) {
    Kulka& dragon = floating({-66000, 400, 0});
    dragon.Rig->setVelocity({0, 0});
    Car& c = carriage({-65000, 2, 0});
    game.step(2);
    const int puffs = sky::AudioLog::count("Exp");
    // A fire that stays where it is, large enough to cover the carriage's leaps.
    sky::Collider& fire = thing(Car::kFireLayer, {-65000, 60, 0}, "F", 400);
    game.step(2);
    EXPECT_FLOAT_EQ(c.Life, 98);
    EXPECT_TRUE(c.hit);
    EXPECT_TRUE(c.PrelSkr->object().activeSelf()) << "the health bar shows from the first hit";
    EXPECT_GT(body(c).velocity().y, 100) << "knocked up";
    // Each knock-back lasts 0.8 s of game time (a hit may also slow the game down).
    for (const float life : {96.0f, 94.0f}) {
        const double since = now();
        ASSERT_TRUE(until([&] { return c.Life < life + 2; }, 3));
        EXPECT_NEAR(now() - since, 0.82, 0.05) << "immune while knocked back";
        EXPECT_FLOAT_EQ(c.Life, life);
    }
    game.step();
    EXPECT_EQ(sky::AudioLog::count("Exp"), puffs + 3);
    EXPECT_EQ(hiddenParts(c), 0);

    // The damage parts go with the hit points: one below three quarters.
    c.Life = 76;
    c.Dostal({0, 0, 0}, 2);
    EXPECT_EQ(hiddenParts(c), 1);

    // A hit that takes the last points wrecks it: no knock-back, puff or bang of its own.
    const size_t princes = dragon.zebrKsiazeta.size();
    sky::destroy(&fire.object());
    play(2);
    c.Life = 2;
    const int before = sky::AudioLog::count("Exp");
    c.Dostal({0, 0, 0}, 2);
    EXPECT_FALSE(alive(c));
    EXPECT_FALSE(c.hit);
    game.step();
    EXPECT_EQ(sky::AudioLog::count("Exp"), before);
    EXPECT_EQ(dragon.zebrKsiazeta.size(), princes + 1);

    // At its next spawn it is whole again.
    Car& again = carriage({-65000, 2, 0});
    EXPECT_EQ(&again, &c);
    EXPECT_FLOAT_EQ(again.Life, 100);
    EXPECT_FALSE(again.PrelSkr->object().activeSelf());
    EXPECT_EQ(hiddenParts(again), 0);
}

TEST_F(CarTest, TwoBossCarriagesEndTheFightWithTheSecondWreckAtItsPlaceEachCountedOnce) {
    Kulka& dragon = floating({-80600, 400, 0});
    const int bosses = master().IloscBosowNaScenie;
    Car& first = bossCarriage({-80000, 2, 0});
    Car& second = bossCarriage({-80300, 2, 0});
    EXPECT_EQ(master().IloscBosowNaScenie, bosses + 2);
    master().IloscBosowNaScenie = 2;
    const int level = master().TempLewelExp;
    const size_t princes = dragon.zebrKsiazeta.size();

    // Two wrecking contacts in one step: one wreck, one prince, counted off once.
    first.Zabij();
    first.Zabij();
    EXPECT_EQ(master().IloscBosowNaScenie, 1);
    EXPECT_EQ(dragon.zebrKsiazeta.size(), princes + 1);
    game.step(2);
    EXPECT_EQ(master().TempLewelExp, level) << "the fight goes on";

    game.step(20);
    const sky::Vec3 where = second.transform().position();
    second.Zabij();
    game.step(2);
    EXPECT_EQ(master().IloscBosowNaScenie, 0);
    EXPECT_EQ(master().TempLewelExp, level + 1);
    ASSERT_TRUE(master().CelKam);
    EXPECT_NEAR(master().CelKam->position().x, where.x, 1) << "the camera goes to the last wreck";
}

TEST_F(CarTest, ABossCarriageThatWouldLeaveTheFightComesBackTopLeftAnOrdinaryOneIsRemoved) {
    Kulka& dragon = floating({0, 2000, 0});
    master().OldVel = 0;
    struct Case {
        const char* what;
        bool boss;
        float behindDragon;   // where it stands, in units left of the dragon
        float chunkEndAhead;  // where the newest chunk ends, right of it
        bool stuck;           // it stands in the ground, too slow for the speed it is given
        bool putBack;
    };
    const Case cases[] = {
        {"an ordinary carriage left behind is removed", false, 400, 1e6f, false, false},
        {"an ordinary carriage at the end of the chunk is removed", false, 0, 10, false, false},
        {"an ordinary carriage stuck in the ground is removed", false, 0, 1e6f, true, false},
        {"a boss carriage left behind comes back", true, 400, 1e6f, false, true},
        {"a boss carriage at the end of the chunk comes back", true, 0, 10, false, true},
        {"a boss carriage stuck in the ground comes back", true, 0, 1e6f, true, true},
    };
    float x = -95000;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        x += 3000;
        dragon.transform().setPosition({x + k.behindDragon, 2000, 0});
        master().PozKoniec = {x + k.chunkEndAhead, 0, 0};
        const int bosses = master().IloscBosowNaScenie;
        Car& c = k.boss ? bossCarriage({x, 2, 0}) : carriage({x, 2, 0});
        body(c).setGravityScale(0);
        sky::Log::clear();
        if (k.stuck) {
            // Ground that holds the point it stands on without pushing it out.
            thing(8, {x, 2, 0}, "", 40);
            c.Wykrywacz->setActive(false);
            c.setSpeed(60);
        }
        EXPECT_TRUE(until([&] { return !alive(c) || std::fabs(c.transform().position().x - x) > 50; }, 0.6));
        EXPECT_EQ(alive(c), k.putBack);
        EXPECT_EQ(sky::Log::contains("POD ZIEMIA"), k.stuck);
        if (k.putBack) {
            EXPECT_NEAR(c.transform().position().x, topLeft().x, 1);
            EXPECT_NEAR(c.transform().position().y, topLeft().y, 1);
            EXPECT_TRUE(sky::Log::contains("!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
            EXPECT_EQ(master().IloscBosowNaScenie, bosses + 1) << "still in the fight";
            c.Usun();
        }
        EXPECT_EQ(dragon.zebrKsiazeta.size(), 0u) << "a removal catches no prince";
        game.step();
    }
}

TEST_F(CarTest, ABossCarriageHasItsCrewFireAVolleyEveryThreeSecondsWhileThereIsADragon) {
    Kulka& dragon = floating({-40000, 2000, 0});
    Armia& crew = *spawnFromPool("Prefab/WozLucz", {-20000, 2, 0})->getComponent<Armia>();
    Car& c = bossCarriage({-39800, 2, 0});
    c.ArmiaSkr = &crew;
    Wrog& first = *crew.WrogSkr[0];
    first.NabujForceX = 150;
    play(2.9);
    EXPECT_EQ(first.NabujForceX, 150);
    play(0.2);
    EXPECT_EQ(first.NabujForceX, crew.NabujForceX) << "the volley hands each soldier the crew's throw";

    sky::destroy(&dragon.object());
    first.NabujForceX = 150;
    play(3.1);
    EXPECT_EQ(first.NabujForceX, 150) << "no dragon, no volley";
    EXPECT_TRUE(alive(c));
}

TEST_F(CarTest, WithoutADragonAHitKnocksItStraightUpAndTheWreckThrowsItsPiecesUp) {
    ASSERT_FALSE(Kulka::instance);
    Car& c = carriage({-45000, 2, 0});
    game.step(2);
    c.Run();
    c.Dostal({0, 0, 0}, 2);
    game.step(2);
    EXPECT_NEAR(body(c).velocity().x, 0, 1);
    EXPECT_GT(body(c).velocity().y, 200);
    play(1);
    c.Zabij();
    EXPECT_FALSE(alive(c));
    game.step();
    int pieces = 0;
    for (const sky::Rigidbody* b : engine().findObjectsOfType<sky::Rigidbody>())
        if (b->object().activeInHierarchy() && b->object().name().rfind("Skr_", 0) == 0) {
            ++pieces;
            EXPECT_NEAR(b->velocity().x, 0, 1);
            EXPECT_GT(b->velocity().y, 200);
        }
    EXPECT_EQ(pieces, 3);
}

}  // namespace
}  // namespace enemytest
