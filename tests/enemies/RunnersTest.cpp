// Mounted runners: the rider that keeps ahead of the dragon (stands, flees by its place on screen,
// tires, is caught, leaves past the left edge) and the boss rider that chases it (bands of the
// screen, hits, and the put-back at the top left of the view when it is left behind or has fallen
// through the ground).
#include <algorithm>
#include <cmath>

#include "EnemyFixture.h"
#include "enemies/Car_.h"
#include "enemies/Kon.h"
#include "enemies/Run_.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "run/Camera_T.h"
#include "run/effects/RigSpawnSetup.h"
#include "services/ObiektyManager.h"

namespace enemytest {
namespace {

// A runner put together by hand: a pooled root with a body, a horse and an animator, and a child
// with the hit points and the rider behaviour.
template <class Rider>
struct Runner {
    sky::SceneObject* root = nullptr;
    Kon* horse = nullptr;
    Car_* life = nullptr;
    Rider* rider = nullptr;
    sky::Animator* anim = nullptr;
    RigSpawnSetup* rig = nullptr;
    sky::Rigidbody* limb = nullptr;  // the one body part of the rig
};

class RunnersTest : public EnemyFixture {
protected:
    RunnersTest() {
        game.step(10);
        master().PozKoniec = {1e6f, 0, 0};
        // The view stays where the test puts it.
        Camera_T::instance->setEnabled(false);
        lookAt(0);
    }

    sky::Camera& cam() { return *master().Kamera2d; }
    // The view's middle moves to world x.
    void lookAt(float x) {
        sky::Transform& rig = Camera_T::instance->transform();
        const sky::Vec3 p = rig.position();
        const float middle = cam().viewportToWorldPoint({0.5f, 0.5f, 0}).x;
        rig.setPosition({p.x + x - middle, p.y, p.z});
    }
    float worldX(float fraction) { return cam().viewportToWorldPoint({fraction, 0.5f, 0}).x; }
    float fraction(const Kon& horse) {
        return cam().worldToScreenPoint(horse.transform().position()).x / sky::Screen::width();
    }

    template <class Rider>
    Runner<Rider> runner(float x, float life = 10) {
        sky::SceneObject* root = spawnFromPool("Prefab/SoundSource", {x, 12, 0});
        root->setLayer(14);
        auto* body = root->addComponent<sky::Rigidbody>();
        body->setFixedRotation(true);
        root->addComponent<sky::CircleCollider>()->setRadius(10);
        auto* anim = root->addComponent<sky::Animator>();
        anim->parameters.push_back({"Run", sky::AnimatorParameterType::Bool});
        Kon* horse = root->addComponent<Kon>();
        horse->Rig = body;
        horse->Anim = anim;

        // The rig's body part, its pose recorded at its first enable.
        sky::SceneObject* rigObject = engine().createObject("Rig", root);
        sky::SceneObject* limbObject = engine().createObject("Reka", rigObject);
        limbObject->transform().setLocalPosition({5, 30, 0});
        auto* limb = limbObject->addComponent<sky::Rigidbody>();
        limb->setGravityScale(0);
        rigObject->setActive(false);
        auto* rig = rigObject->addComponent<RigSpawnSetup>();
        rig->ElemntyRig = {limb};
        rigObject->setActive(true);

        sky::SceneObject* riderObject = engine().createObject("Zycie", root);
        riderObject->setActive(false);
        riderObject->setLayer(14);
        auto* box = riderObject->addComponent<sky::BoxCollider>();
        box->setSize({60, 100});
        box->setOffset({0, 50});
        box->setTrigger(true);
        Car_* hits = riderObject->addComponent<Car_>();
        hits->KonSkr = horse;
        hits->LifeSetup = life;
        Rider* rider = riderObject->addComponent<Rider>();
        rider->KonSkr = horse;
        rider->CarSkr = hits;
        rider->RigSpawnSetupSkr = rig;
        riderObject->setActive(true);
        master().Wozy.push_back(&root->transform());
        return {root, horse, hits, rider, anim, rig, limb};
    }

    bool listed(const sky::SceneObject* root) {
        const auto& list = master().Wozy;
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& t) { return t.get() == &root->transform(); });
    }
    // Moves the horse's root to world x, keeping its height.
    static void moveTo(sky::SceneObject* root, float x) {
        const sky::Vec3 p = root->transform().position();
        root->transform().setPosition({x, p.y, p.z});
    }
};

TEST_F(RunnersTest, ARunnerStandsUntilTheDragonComesNearThenFleesByItsPlaceOnScreenTiresAndIsCaught) {
    auto r = runner<Run_>(worldX(0.3f), 40);
    Kulka& dragon = hovering({r.root->transform().position().x - 400, 3000, 0});
    play(1);
    EXPECT_FALSE(r.rider->Start) << "the dragon is far behind";
    EXPECT_EQ(r.horse->getSpeed(), 0);
    EXPECT_NEAR(r.root->transform().position().x, worldX(0.3f), 1) << "it never moved";

    // The dragon passes within 50 of it: it gallops left of the middle of the screen.
    dragon.transform().setPosition({r.root->transform().position().x - 20, 3000, 0});
    play(0.15);
    ASSERT_TRUE(r.rider->Start);
    EXPECT_GT(r.horse->getSpeed(), 190);
    EXPECT_TRUE(r.anim->getBool("Run"));
    // On its way right it keeps its speed in between and stops right of 80 % of the screen.
    ASSERT_TRUE(until([&] { return fraction(*r.horse) > 0.6f; }, 10));
    EXPECT_GT(r.horse->getSpeed(), 0);
    ASSERT_TRUE(until([&] { return r.horse->getSpeed() == 0; }, 10));
    EXPECT_GT(fraction(*r.horse), 0.8f);
    EXPECT_FALSE(r.anim->getBool("Run"));
    const float waiting = r.rider->MaxSpeed;
    play(2);
    EXPECT_EQ(r.rider->MaxSpeed, waiting) << "it tires only while it moves";

    // The view catches up with it again and again: it tires by 5 a second down to 50, no lower.
    for (int i = 0; i < 40; ++i) {
        lookAt(r.root->transform().position().x + (worldX(0.5f) - worldX(0.2f)));
        play(1);
    }
    EXPECT_FLOAT_EQ(r.rider->MaxSpeed, 50);
    EXPECT_FLOAT_EQ(r.horse->getSpeed(), 50);

    // A hit it survives does not freshen it.
    r.life->Dostal(r.horse->transform().position(), 5);
    EXPECT_FLOAT_EQ(r.horse->getSpeed(), 50);
    EXPECT_TRUE(r.anim->getBool("Run"));

    // The dragon flies into it and the sword finishes it: it is off the list and back in the pool.
    dragon.transform().setPosition({r.root->transform().position().x - 300, 40, 0});
    dragon.Rig->setVelocity({250, 0});
    master().OldVel = 100;
    r.life->Life = dragon.MocMiecza;
    ASSERT_TRUE(until([&] { return r.life->zabity; }, 5)) << "the dragon catches it";
    EXPECT_FALSE(listed(r.root));
    game.step(2);
    EXPECT_FALSE(pool().isSpawned(r.root));
}

TEST_F(RunnersTest, ARunnerFollowsEachScreenRuleInTurnAndLeavesPastTheLeftEdge) {
    struct Case {
        float at, speedBefore;
        bool runBefore;
        float speedAfter;
        bool runAfter;
    } cases[] = {
        {0.9f, 120, true, 0, false},      // far ahead: it waits
        {0.9f, 0, true, 0, true},         // far ahead and already standing: left alone
        {0.65f, 120, false, 120, false},  // in between: as it was
        {0.3f, 0, false, 150, true},      // left half: gallops at its top speed
    };
    for (const Case& c : cases) {
        auto r = runner<Run_>(worldX(c.at));
        r.rider->Start = true;
        r.rider->MaxSpeed = 150;
        r.horse->setSpeed(c.speedBefore);
        r.anim->setBool("Run", c.runBefore);
        r.rider->MojUpdate();
        EXPECT_FLOAT_EQ(r.horse->getSpeed(), c.speedAfter) << c.at;
        EXPECT_EQ(r.anim->getBool("Run"), c.runAfter) << c.at;
        EXPECT_TRUE(pool().isSpawned(r.root));
    }

    // A hit on a standing runner starts it at once at its top speed.
    auto hit = runner<Run_>(worldX(0.7f), 10);
    hit.life->Dostal(hit.horse->transform().position(), 2);
    EXPECT_TRUE(hit.rider->Start);
    EXPECT_FLOAT_EQ(hit.horse->getSpeed(), 200);

    // Behind the left edge it goes back to the pool and off the list, no death.
    auto gone = runner<Run_>(worldX(0.3f));
    hovering({gone.root->transform().position().x + 30, 3000, 0});
    play(0.3);
    ASSERT_TRUE(gone.rider->Start);
    const int kills = master().KasaAmount;
    moveTo(gone.root, worldX(-0.2f));
    play(0.15);
    EXPECT_FALSE(pool().isSpawned(gone.root));
    EXPECT_FALSE(gone.root->activeSelf());
    EXPECT_FALSE(listed(gone.root));
    EXPECT_TRUE(listed(hit.root)) << "only its own root leaves";
    EXPECT_EQ(master().KasaAmount, kills) << "leaving pays nothing";
}

TEST_F(RunnersTest, ABossRiderStartsAtHalfSpeedSlowsInBandsAndSprintsFromTheLeftFifth) {
    auto r = runner<Run_Boss>(worldX(0.1f));
    ASSERT_GE(r.rider->RandomLiczba, -20);
    ASSERT_LE(r.rider->RandomLiczba, 19);
    const float top = r.rider->SetMaxSpeed + r.rider->RandomLiczba;
    hovering({r.root->transform().position().x + 30, 3000, 0});
    game.step(6);  // one tick
    ASSERT_TRUE(r.rider->Start);
    // The first tick starts it at half speed; the band rule of the same tick sends it to full speed.
    EXPECT_FLOAT_EQ(r.horse->getSpeed(), top);
    EXPECT_TRUE(r.anim->getBool("Run"));

    struct Case {
        float at, maxBefore, speedBefore, maxAfter, speedAfter;
    } cases[] = {
        {1.1f, 150, 150, 150, 0},    // past the stop line: stops
        {0.6f, 150, 150, 140, 140},  // slowing band: one step down
        {0.6f, 100, 120, 100, 120},  // at its floor: no more
        {0.6f, 150, 0, 150, 0},      // standing: stays
    };
    for (const Case& c : cases) {
        moveTo(r.root, worldX(c.at));
        r.rider->MaxSpeed = c.maxBefore;
        r.horse->setSpeed(c.speedBefore);
        r.rider->MojUpdate();
        EXPECT_FLOAT_EQ(r.rider->MaxSpeed, c.maxAfter) << c.at << " " << c.maxBefore;
        EXPECT_FLOAT_EQ(r.horse->getSpeed(), c.speedAfter) << c.at << " " << c.maxBefore;
    }
    moveTo(r.root, worldX(0.15f));
    r.rider->MaxSpeed = 60;
    r.horse->setSpeed(60);
    r.rider->MojUpdate();
    EXPECT_FLOAT_EQ(r.horse->getSpeed(), top) << "the left fifth restores its full speed";

    // A hit it survives throws brown splinters and sends it off at full speed.
    r.rider->HitParticle = true;
    r.rider->HitPartTrans = &r.limb->transform();
    master().PartSize = 1;
    const sky::Template* splinters = ObiektyManager::instance->PartiklePExplo2.get();
    ASSERT_TRUE(splinters);
    const sky::Vec3 at = r.limb->transform().position();
    auto splintersAt = [&] {
        int n = 0;
        engine().forEachObject([&](sky::SceneObject& o) {
            if (o.name() == splinters->root().name && o.activeInHierarchy() && pool().isSpawned(&o) &&
                std::abs(o.transform().position().x - at.x) < 0.01f &&
                std::abs(o.transform().position().y - at.y) < 0.01f)
                ++n;
            return true;
        });
        return n;
    };
    const int before = splintersAt();
    r.rider->MaxSpeed = 60;
    r.life->Dostal(r.horse->transform().position(), 1);
    EXPECT_FLOAT_EQ(r.horse->getSpeed(), top);
    EXPECT_EQ(master().PartSize, 10);
    EXPECT_EQ(master().PartKol, master().Brazowy);
    EXPECT_EQ(splintersAt(), before + 1);
}

TEST_F(RunnersTest, ABossRiderLeftBehindReappearsAtTheTopLeftOfTheViewAboveTheGround) {
    auto r = runner<Run_Boss>(worldX(0.3f));
    r.rider->Ground = sky::LayerMask::of({8});
    hovering({r.root->transform().position().x + 30, 3000, 0});
    play(0.3);
    ASSERT_TRUE(r.rider->Start);
    const sky::Vec3 corner = cam().viewportToWorldPoint({0, 1, 0});
    // A hill that covers the corner and 250 above it.
    sky::SceneObject* hill = engine().createObject("Gora");
    hill->setLayer(8);
    hill->transform().setPosition({corner.x, corner.y, 0});
    hill->addComponent<sky::BoxCollider>()->setSize({200, 500});
    // The rig's limb has been thrown about.
    r.limb->transform().setLocalPosition({90, -40, 0});
    r.limb->setVelocity({300, 300});

    const float z = r.root->transform().position().z;
    moveTo(r.root, worldX(-0.2f));
    auto putBack = [&] { return r.root->transform().position().y > corner.y; };
    ASSERT_TRUE(until(putBack, 0.2));
    const sky::Vec3 now = r.root->transform().position();
    EXPECT_NEAR(now.x, corner.x, 1);
    EXPECT_NEAR(now.y, corner.y + 300, 1) << "the first point clear of the hill, in steps of 100";
    EXPECT_EQ(now.z, z);
    EXPECT_TRUE(pool().isSpawned(r.root)) << "it never leaves";
    EXPECT_FALSE(listed(r.root)) << "off the list, and not put on it again";
    EXPECT_NEAR(r.limb->transform().localPosition().x, 5, 1e-3);
    EXPECT_NEAR(r.limb->transform().localPosition().y, 30, 1e-3);
    EXPECT_EQ(r.limb->velocity().x, 0);
    // Left of the fifth of the screen it runs at full speed.
    const float top = r.rider->SetMaxSpeed + r.rider->RandomLiczba;
    EXPECT_LT(fraction(*r.horse), 0.2f);
    game.step(6);
    EXPECT_NEAR(r.horse->getSpeed(), top, 0.51f);

    // Ground with no free point above it: the search gives up, logs, and still puts it somewhere.
    hill->transform().setPosition({corner.x, corner.y + 50000, 0});
    hill->getComponent<sky::BoxCollider>()->setSize({200, 200000});
    r.root->transform().setPosition({worldX(-0.2f), 12, z});
    ASSERT_TRUE(until([&] { return r.root->transform().position().y > corner.y + 1000; }, 0.2));
    EXPECT_NEAR(r.root->transform().position().x, corner.x, 1);
    EXPECT_NEAR(r.root->transform().position().y, corner.y + 100 * Run_Boss::kMaxRaises, 1);
    EXPECT_TRUE(game.logContains("no free point above"));

    // Fallen through the ground in the middle of the screen: it could never be reached there, so it
    // is put back too.
    hill->setActive(false);
    r.root->transform().setPosition({worldX(0.5f), -800, z});
    r.root->getComponent<sky::Rigidbody>()->setVelocity({0, 0});
    ASSERT_TRUE(until([&] { return r.root->transform().position().y > corner.y - 1; }, 0.2));
    EXPECT_NEAR(r.root->transform().position().x, corner.x, 1);
    EXPECT_NEAR(r.root->transform().position().y, corner.y, 1);
    // On the ground in view it stays where it is.
    r.root->transform().setPosition({worldX(0.5f), 12, z});
    play(0.5);
    EXPECT_LT(r.root->transform().position().y, 100);
    EXPECT_GT(fraction(*r.horse), 0.3f);
}

TEST_F(RunnersTest, AFarAwayBossRiderCriesNowAndThenQuietly) {
    auto loud = runner<Run_Boss>(worldX(0.5f));
    loud.root->setActive(false);
    loud.rider->Dzwieki = {"Audio/Angry1"};
    loud.root->setActive(true);
    hovering({loud.root->transform().position().x - 1000, 3000, 0});
    const float distance = ObiektyManager::OdlegloscOdP(loud.horse->transform().position());
    sky::AudioLog::clear();
    play(60);
    int cries = 0;
    for (const sky::PlayRecord& p : sky::AudioLog::played()) {
        if (p.clip != "Audio/Angry1") continue;
        ++cries;
        EXPECT_NEAR(p.volume, 100 / distance, 1e-3);
        EXPECT_GE(p.pitch, 0.69f);
        EXPECT_LE(p.pitch, 0.82f);
    }
    EXPECT_GT(cries, 0);
    EXPECT_LT(cries, 30) << "now and then";
}

}  // namespace
}  // namespace enemytest
