// The proximity detectors: the enemy detector's lead and its one action per enabling, the pass
// marker and the base marker.
#include <gtest/gtest.h>

#include "enemies/Car.h"
#include "enemies/Wrog.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Teren.h"
#include "run/Wykr_NewL.h"
#include "run/Wykryw_Baza.h"
#include "run/Wykrywacz.h"
#include "tests/run/RunFixture.h"

namespace {

class WykrywaczTest : public runtest::RunFixture {
protected:
    WykrywaczTest() {
        dragon = &addDragon({0, 0, 0});
        game.step();
    }
    // An enemy template from pool "P" at `at`, its detector given no random lead.
    sky::SceneObject* enemy(const char* path, sky::Vec3 at) {
        sky::SceneObject* o = sky::PoolManager::get("P")->spawn(*engine().loadTemplate(path), at);
        detectorOf(o)->OffsetD = 0;
        // Held where it is put (there is no ground here): only the dragon moves.
        if (auto* body = o->getComponent<sky::Rigidbody>()) body->setKinematic(true);
        return o;
    }
    static Wykrywacz* detectorOf(sky::SceneObject* o) { return o->getComponentInChildren<Wykrywacz>(true); }
    void dragonAt(float x) {
        dragon->transform().setPosition({x, 0, 0});
        game.step();
    }
    int runLines() {
        int n = 0;
        for (auto& l : sky::Log::lines()) n += l.text == "RUN";
        return n;
    }
    Kulka* dragon = nullptr;
};

TEST_F(WykrywaczTest, TheDetectorLeadsItsOwnerByOnePointTwoSecondsOfSpeed) {
    struct Case {
        float speed, expectX;
    } cases[] = {{400, 520}, {0, 1000}, {-100, 1120}};
    for (const Case& c : cases) {
        master().OldVel = c.speed;
        sky::SceneObject* soldier = enemy("Prefab/Rycerz", {1000, 50, 0});
        Wykrywacz* d = detectorOf(soldier);
        game.step(2);
        EXPECT_FLOAT_EQ(d->transform().position().x, c.expectX) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(d->transform().position().y, 50 - 300);
        sky::PoolManager::get("P")->despawn(soldier);
    }
}

TEST_F(WykrywaczTest, ItWakesTheSoldierWhenTheDragonReachesIt) {
    master().OldVel = 400;
    sky::SceneObject* soldier = enemy("Prefab/Rycerz", {1000, 0, 0});
    Wrog* w = soldier->getComponent<Wrog>();
    Wykrywacz* d = detectorOf(soldier);
    ASSERT_EQ(d->WrogSkr.get(), w);
    game.step(2);
    dragonAt(519);
    EXPECT_EQ(w->StateId, 0);
    EXPECT_FALSE(d->Poczekaj);
    dragonAt(520);
    EXPECT_EQ(w->StateId, d->AkcjaState);
    EXPECT_TRUE(d->Poczekaj);
}

TEST_F(WykrywaczTest, ItActsOncePerEnablingEvenWhenTheDragonPassesAgain) {
    master().OldVel = 0;
    sky::Log::clear();
    sky::SceneObject* car = enemy("Prefab/Car_1", {300, 0, 0});
    Wykrywacz* d = detectorOf(car);
    game.step(2);
    dragonAt(400);
    EXPECT_EQ(runLines(), 1);
    EXPECT_FALSE(d->object().activeSelf()) << "the carriage switches its detector off when it runs";

    // A soldier keeps its detector on: 25 s later it is clear again, but idle.
    sky::SceneObject* soldier = enemy("Prefab/Rycerz", {600, 0, 0});
    Wrog* w = soldier->getComponent<Wrog>();
    Wykrywacz* ds = detectorOf(soldier);
    ds->AkcjaState = 1;  // a state without a behaviour: StateId shows each action and nothing else
    game.step(2);
    dragonAt(700);
    EXPECT_EQ(w->StateId, ds->AkcjaState);
    w->StateId = 0;
    play(26);
    EXPECT_FALSE(ds->Poczekaj);
    dragonAt(0);
    dragonAt(800);
    game.step(3);
    EXPECT_EQ(w->StateId, 0) << "no second action without a new enabling";
    // Enabled again (the soldier is seated and released, or respawned): a new watch.
    ds->object().setActive(false);
    ds->object().setActive(true);
    ds->OffsetD = 0;
    game.step(3);
    EXPECT_EQ(w->StateId, ds->AkcjaState);
}

TEST_F(WykrywaczTest, WithoutADragonItNeitherMovesNorActs) {
    sky::destroy(&dragon->object());
    game.step();
    master().OldVel = 400;
    sky::SceneObject* soldier = enemy("Prefab/Rycerz", {1000, 0, 0});
    Wykrywacz* d = detectorOf(soldier);
    const sky::Vec3 p = d->transform().position();
    game.step(5);
    EXPECT_EQ(d->transform().position(), p);
    EXPECT_FALSE(d->Poczekaj);
}

TEST_F(WykrywaczTest, ADetectorWithoutAnOwnerIsLoggedAndIdle) {
    sky::Log::clear();
    sky::SceneObject* o = engine().createObject("Lone");
    o->setActive(false);
    Wykrywacz* d = o->addComponent<Wykrywacz>();
    o->setActive(true);
    game.step(3);
    EXPECT_TRUE(sky::Log::contains("no owner"));
    EXPECT_FALSE(d->Poczekaj);
}

TEST_F(WykrywaczTest, MarkersFireOnceTheDragonHasPassed) {
    startRun({0, 0, 0});
    dragon = master().PlayerSkr.get();
    ASSERT_NE(dragon, nullptr);
    dragon->getComponent<sky::Rigidbody>()->setVelocity({0, 0});
    auto* cam = engine().createObject("Kamera")->addComponent<Camera_T>();

    sky::SceneObject* pass = engine().createObject("WykrNL");
    pass->transform().setPosition({500, 0, 0});
    pass->addComponent<Wykr_NewL>();
    // A boss-zone castle's base marker.
    sky::SceneObject* castle = engine().instantiate(*engine().loadTemplate("Prefab/Zamek_W0_1"),
                                                    sky::Vec3{1000, 0, 0}, sky::Quat::identity());
    Teren* t = castle->getComponent<Teren>();
    t->WykrBaza->setActive(true);
    game.step();  // the castle joins the world (it moves to the end of the terrain)
    const float base = t->WykrBaza->transform().position().x;

    dragonAt(500);
    EXPECT_TRUE(pass->activeSelf()) << "fires only once the dragon is beyond it";
    dragonAt(501);
    EXPECT_FALSE(pass->activeSelf());

    dragonAt(base);
    EXPECT_FALSE(master().JestBossFight);
    dragonAt(base + 1);
    EXPECT_TRUE(master().JestBossFight);
    EXPECT_EQ(cam->target.get(), t->Okno.get()) << "the tower shot first";
    EXPECT_FALSE(t->WykrBaza->activeSelf());
    master().JestBossFight = false;
    dragonAt(base + 100);
    EXPECT_FALSE(master().JestBossFight) << "it cannot fire again";
}

}  // namespace
