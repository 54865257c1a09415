// Water and lava: bodies float in a pool and splash, the camera hears of the dragon in the water,
// a pool's boats come by level and go back when it is disabled, the lava ball chases its point and
// rolls on the ground under it, and the lava pool's edges rise and fall.
#include <gtest/gtest.h>

#include <cmath>

#include "RunFixture.h"
#include "enemies/Ludka.h"
#include "engine/fx/PathTerrain.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/Pool.h"
#include "engine/render/Shapes.h"
#include "run/Camera_T.h"
#include "run/Lawa.h"
#include "run/Woda.h"

namespace {

class WaterTest : public runtest::RunFixture {
protected:
    // A pool 2000 wide and 1000 deep, its surface at `level`, seen by the camera.
    Woda& pool(float level = 0) {
        sky::SceneObject* o = engine().createObject("Pool");
        o->setLayer(4);
        o->transform().setPosition({0, level - 500, 0});
        auto* box = o->addComponent<sky::BoxCollider>();
        box->setSize({2000, 1000});
        box->setTrigger(true);
        o->addComponent<sky::ShapeRenderer>()->size = {2000, 1000};
        sky::SceneObject* marker = engine().createObject("Poziom", o);
        marker->transform().setPosition({0, level, 5});
        auto* water = o->addComponent<Woda>();
        water->Poziom = &marker->transform();
        return *water;
    }
    sky::Rigidbody& body(sky::Vec2 at, int layer = 0, float mass = 5, const char* name = "Crate") {
        sky::SceneObject* o = engine().createObject(name);
        o->setLayer(layer);
        o->transform().setPosition({at.x, at.y, 0});
        auto* rb = o->addComponent<sky::Rigidbody>();
        rb->setMass(mass);
        o->addComponent<sky::BoxCollider>()->setSize({20, 20});
        return *rb;
    }
    int splashes() const {
        sky::SpawnPool* p = sky::PoolManager::get("P");
        int n = 0;
        for (const auto& c : p->object().children())
            if (c->name() == "Plusk" && c->activeSelf()) ++n;
        return n;
    }
};

TEST_F(WaterTest, ADroppedBodyFloatsAtTheSurfaceAndSplashesInAndOut) {
    Woda& water = pool(0);
    game.step(6);  // the pool has loaded its splash
    sky::Rigidbody& crate = body({0, 150});
    play(1);
    EXPECT_EQ(water.ListaRig.size(), 1u);
    EXPECT_GE(splashes(), 1);
    play(5);
    // Bobbing with the sawtooth, it stays at the surface.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 120; ++i) {
        game.step();
        lo = std::min(lo, crate.position().y);
        hi = std::max(hi, crate.position().y);
    }
    EXPECT_GT(lo, -40);
    EXPECT_LT(hi, 40);

    // Lifted out, it leaves the list and splashes again.
    const int before = splashes();
    crate.setPosition({0, 700});
    crate.setVelocity({0, 0});
    play(0.3);
    EXPECT_TRUE(water.ListaRig.empty());
    EXPECT_GT(splashes(), before);
}

TEST_F(WaterTest, KinematicBirdAndFeatherBodiesNeitherFloatNorSplash) {
    Woda& water = pool(0);
    game.step(6);
    sky::Rigidbody& still = body({-300, -100});
    still.setKinematic(true);
    body({-100, -100}, 31);
    body({100, -100}, 0, 0.005f);
    play(0.3);
    EXPECT_TRUE(water.ListaRig.empty());
    EXPECT_EQ(splashes(), 0);
}

TEST_F(WaterTest, TheDragonEnteringTellsTheCameraOnceAndLeavingClearsIt) {
    Woda& water = pool(0);
    game.step(6);
    Camera_T& camera = *Camera_T::instance;
    sky::Rigidbody& dragon = body({0, -100}, 12, 0.5f, "Dragon");
    dragon.setGravityScale(0);
    game.step(2);
    ASSERT_EQ(water.ListaRig.size(), 1u);
    EXPECT_TRUE(camera.Wwodzie);
    EXPECT_TRUE(camera.wycentrujKAm);
    // A second collider of the same body lists nothing more.
    dragon.object().addComponent<sky::BoxCollider>()->setSize({10, 10});
    game.step(2);
    EXPECT_EQ(water.ListaRig.size(), 1u);

    // Finger up, the water throws the dragon up; once far above the surface it is let go.
    dragon.setGravityScale(1);
    play(1.5);
    EXPECT_TRUE(water.ListaRig.empty());
    EXPECT_FALSE(camera.Wwodzie);
}

TEST_F(WaterTest, BoatsComeByLevelAndADisabledPoolTakesBackOnlyItsOwn) {
    struct Case {
        int level;
        const char* soldiers;
        const char* archers;
    };
    for (const Case& c : {Case{1, "Ludka_0", "Ludka_0"}, Case{3, "Ludka_Arm0", "Ludka_0"},
                          Case{5, "Ludka_Arm0", "Ludka_Lucz_0"}}) {
        SCOPED_TRACE(c.level);
        master().TempLewelExp = c.level;
        Woda& water = pool(0);
        sky::SceneObject* a = engine().createObject("Arm", &water.object());
        sky::SceneObject* l = engine().createObject("Lucz", &water.object());
        a->transform().setPosition({-200, 0, 0});
        l->transform().setPosition({200, 0, 0});
        water.SamperArm = {&a->transform()};
        water.SamperLucz = {&l->transform()};
        game.step(12);  // two frames, then 0.1 s
        ASSERT_EQ(water.Ludki.size(), 2u);
        EXPECT_EQ(water.Ludki[0]->object().name(), c.soldiers);
        EXPECT_EQ(water.Ludki[1]->object().name(), c.archers);
        EXPECT_EQ(water.Ludki[0]->object().getComponent<Ludka>()->WodaSkr.get(), &water);

        // One boat already returned and taken by another pool stays with that pool.
        sky::SpawnPool& p = *sky::PoolManager::get("P");
        sky::SceneObject* first = &water.Ludki[0]->object();
        sky::SceneObject* second = &water.Ludki[1]->object();
        p.despawn(second);
        water.object().setActive(false);
        EXPECT_FALSE(p.isSpawned(first));
        sky::destroy(&water.object());
        game.step();
    }
}

TEST_F(WaterTest, AListedBodyDestroyedDuringThePoolsStepOnlyLeavesTheList) {
    Woda& water = pool(0);
    game.step(6);
    sky::Rigidbody& a = body({-50, -50});
    sky::Rigidbody& b = body({50, -50});
    game.step(2);
    ASSERT_EQ(water.ListaRig.size(), 2u);
    sky::destroy(&a.object());
    b.object().setActive(false);
    game.step(2);
    EXPECT_TRUE(water.ListaRig.empty());
}

TEST_F(WaterTest, TheLavaBallChasesItsPointAtTheRatesAndRollsOnTheGround) {
    sky::SceneObject* ground = engine().createObject("Ground");
    ground->setLayer(8);
    ground->transform().setPosition({0, -1000, 0});
    ground->addComponent<sky::BoxCollider>()->setSize({100000, 20});

    sky::SceneObject* o = engine().createObject("Lawa");
    sky::SceneObject* ball = engine().createObject("Kula");
    sky::SceneObject* end = engine().createObject("Koniec");
    auto* lava = o->addComponent<Lawa>();
    lava->KulaLawowa = &ball->transform();
    lava->KoniecRaycasta = &end->transform();
    lava->LayerTrasa = sky::LayerMask::of({8});
    sky::SceneObject* dragon = engine().createObject("Dragon");
    lava->target = &dragon->transform();
    game.step();

    struct Case {
        float distance;  // from the dragon to the ball
        float nearFor;   // seconds already spent near it
        float g;
    };
    for (const Case& c :
         {Case{1000, 0, 10.0f / 1000}, Case{250, 0, 0.2f}, Case{150, 0, 0.4f}, Case{150, 9.5f, 0.1f}}) {
        SCOPED_TRACE(c.distance);
        o->transform().setPosition({0, 0, 0});
        ball->transform().setPosition({0, -1000, 0});
        dragon->transform().setPosition({c.distance, -1000, 0});
        lava->NaliczanieSlabosci = c.nearFor;
        game.advance(0.02);  // one physics step
        const float step = 0.02f;
        const sky::Vec3 chased{c.distance + 350, 0, 0};
        const float f = (0.5f - c.g) * step;
        EXPECT_NEAR(o->transform().position().x, chased.x * f, 0.05f);
        // The ray found the ground under the lava object; the ball rolls towards it.
        EXPECT_NEAR(end->transform().position().y, -990, 0.5f);
    }
    // Far away the time near it starts again.
    EXPECT_EQ(lava->NaliczanieSlabosci, 9.5f + 0.02f);
    dragon->transform().setPosition({5000, -1000, 0});
    game.step(2);
    EXPECT_EQ(lava->NaliczanieSlabosci, 0);

    // With no ground under it, the ball sinks towards a point 1000 below.
    sky::destroy(ground);
    game.step();
    o->transform().setPosition({0, 0, 0});
    game.advance(0.02);
    EXPECT_NEAR(end->transform().position().y, o->transform().position().y - 1000, 1);
}

TEST_F(WaterTest, TheLavaPoolRisesAndFallsAndEqualHeightsNeverHoldTheFrame) {
    auto make = [&](float top0, float top1) {
        sky::SceneObject* o = engine().createObject("Rzezba");
        auto* shape = o->addComponent<sky::PathTerrain>();
        shape->points = {{{-100, -50}}, {{-100, 0}}, {{100, 0}}, {{100, -50}}};
        sky::SceneObject* top = engine().createObject("Gora", o);
        sky::SceneObject* bottom = engine().createObject("Dol", o);
        auto* r = o->addComponent<Rzezba>();
        r->TerenLawa = shape;
        r->Gora = &top->transform();
        r->Dol = &bottom->transform();
        r->GoraStart = top0;
        r->GoraFinish = top1;
        r->DolStart = -50;
        r->DolFinish = -60;
        r->Speed = 0.2f;
        return r;
    };
    Rzezba& pool = *make(0, 40);
    play(1.2);
    EXPECT_EQ(pool.Kierunek, -1) << "the top reached 40 and turned";
    EXPECT_NEAR(pool.TerenLawa->point(1).y, pool.Gora->localPosition().y, 1) << "the shape follows its top";
    EXPECT_TRUE(game.stepUntil([&] { return pool.Kierunek == 1; }, 2)) << "and came back down";
    EXPECT_NEAR(pool.Gora->localPosition().y, 0, 0.5f);

    Rzezba& flat = *make(10, 10);
    game.step(3);  // returns at all: each movement waits for its frame
    EXPECT_TRUE(game.logContains("each movement takes one frame"));
    EXPECT_NEAR(flat.Gora->localPosition().y, 10, 1e-3);
}

}  // namespace
