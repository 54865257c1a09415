// The smash trigger, the coin trigger and the hazards, touched by hand-made objects in a run.

#include <string>

#include "RunFixture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "publisher/SystemManager.h"
#include "run/Hazards.h"
#include "run/TrigerDragon.h"
#include "services/ObiektyManager.h"

namespace {

int logged(const std::string& text) {
    int n = 0;
    for (const sky::LogLine& line : sky::Log::lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

class TriggersTest : public runtest::RunFixture {
protected:
    // A still scenery object with a trigger box.
    sky::Collider& prop(int layer, const char* tag, sky::Vec3 at = {300, 0, 0}) {
        sky::SceneObject* o = engine().createObject(std::string("Prop") + tag);
        o->setLayer(layer);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* box = o->addComponent<sky::BoxCollider>();
        box->setSize({40, 40});
        box->setTrigger(true);
        return *box;
    }

    TrigerDragon& trigger() {
        sky::SceneObject* o = engine().createObject("Smash");
        auto* t = o->addComponent<TrigerDragon>();
        game.step();
        return *t;
    }

    int combo() { return master().ileKomboD; }
};

TEST_F(TriggersTest, FencesAndTreesFallWithoutRewardWhileAHouseCountsAndRaisesTheHitEvent) {
    startRun();
    TrigerDragon& smash = trigger();
    int hits = 0;
    smash.HitEvent.add(sky::EventKey{}, [&](bool h) { hits += h; });
    const int comboBefore = combo();
    for (const char* tag : {"Plot", "Tree"}) {
        sky::Collider& c = prop(23, tag);
        smash.onTriggerEnter(c);
        EXPECT_FALSE(c.object().activeSelf()) << tag;
    }
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(combo(), comboBefore);
    EXPECT_EQ(master().KasaAmount, 0);

    sky::Collider& house = prop(23, "Domek", {500, 20, 0});
    smash.onTriggerEnter(house);
    smash.onTriggerEnter(house);  // a second contact in the same step counts once
    EXPECT_FALSE(house.object().activeSelf());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(combo(), comboBefore + 1);
    EXPECT_EQ(master().KasaAmount, 1);
    EXPECT_EQ(master().ScorePoz.x, 500);
    EXPECT_EQ(smash.smashedCount(), 3);
}

TEST_F(TriggersTest, DestroyerOnlyObjectsBreakOnlyInDestroyerMode) {
    startRun();
    TrigerDragon& smash = trigger();
    int hits = 0;
    smash.HitEvent.add(sky::EventKey{}, [&](bool h) { hits += h; });
    sky::Collider& k = prop(28, "K");
    sky::Collider& house = prop(16, "Domek");
    smash.onTriggerEnter(k);
    smash.onTriggerEnter(house);
    EXPECT_TRUE(k.object().activeSelf());
    EXPECT_TRUE(house.object().activeSelf());
    EXPECT_EQ(hits, 0);

    smash.Rozwalacz = true;
    const int comboBefore = combo();
    smash.onTriggerEnter(k);
    EXPECT_FALSE(k.object().activeSelf());
    EXPECT_EQ(master().KasaAmount, 0);  // the "K" object counts for the combo only
    smash.onTriggerEnter(house);
    EXPECT_FALSE(house.object().activeSelf());
    EXPECT_EQ(master().KasaAmount, 25);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(combo(), comboBefore + 2);
    // Other tags on those layers stay.
    sky::Collider& plain = prop(28, "Untagged");
    smash.onTriggerEnter(plain);
    EXPECT_TRUE(plain.object().activeSelf());
}

TEST_F(TriggersTest, AHouseBreaksIntoTwoPiecesThrownWithTheDragonAndForward) {
    Kulka& dragon = startRun();
    // Debris with a body, so that the throw can be read.
    ObiektyManager::instance->CzDomek = sky::TemplateRef(engine().loadTemplate("Prefab/CoinPhysics"));
    TrigerDragon& smash = trigger();
    dragon.Rig->setVelocity({200, -40});
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    ASSERT_NE(pool, nullptr);
    const int before = pool->spawnedCount();
    smash.onTriggerEnter(prop(23, "Domek"));
    std::vector<sky::Rigidbody*> pieces;
    for (sky::Rigidbody* body : engine().findObjectsOfType<sky::Rigidbody>())
        if (body->object().name().find("CoinPhysics") != std::string::npos &&
            body->object().activeInHierarchy())
            pieces.push_back(body);
    ASSERT_EQ(pieces.size(), 2u);
    if (pieces[0]->velocity().y > 0) std::swap(pieces[0], pieces[1]);  // the one thrown with the dragon first
    EXPECT_GT(pool->spawnedCount(), before);
    EXPECT_NEAR(pieces[0]->velocity().x, 300, 0.5);
    EXPECT_NEAR(pieces[0]->velocity().y, -60, 0.5);
    EXPECT_GE(pieces[1]->velocity().x, 200);
    EXPECT_LE(pieces[1]->velocity().x, 499);
    EXPECT_NEAR(pieces[1]->velocity().y, 300, 0.5);
}

TEST_F(TriggersTest, DostalRaisesTheHitEventThroughTheMessage) {
    startRun();
    TrigerDragon& smash = trigger();
    int hits = 0;
    smash.object().sendMessage("Dostal");  // nobody listens yet: nothing happens
    smash.HitEvent.add(sky::EventKey{}, [&](bool h) { hits += h; });
    smash.object().sendMessage("Dostal");
    EXPECT_EQ(hits, 1);
}

TEST_F(TriggersTest, SpikesOpenTheHealthPackageOnceAtHalfLifeOrAtLastLife) {
    startRun({0, 100, 0});
    struct Case {
        float life, after;
        int packages;
    };
    for (const Case c :
         {Case{2.5f, 2.0f, 1}, Case{1.5f, 1.0f, 1}, Case{0.5f, 0.0f, 0}, Case{3.5f, 3.0f, 0}}) {
        run().ResetLife(c.life);
        run().StartLife = 4;
        sky::Collider& spikes = prop(8, "Untagged", {5000, 0, 0});  // out of the dragon's reach
        auto* k = spikes.object().addComponent<Kolce>();
        game.step();
        const int before = logged("ShowHealthPackage");
        k->onTriggerEnter(prop(10, "Untagged", {0, 100, 0}));
        EXPECT_NEAR(run().getLife(), c.after, 1e-4) << c.life;
        EXPECT_EQ(logged("ShowHealthPackage") - before, c.packages) << c.life;
        EXPECT_FALSE(spikes.object().activeSelf());
    }
}

TEST_F(TriggersTest, SpikesBreakForPlainBlastsButNotFreezeOrGoldOnes) {
    startRun();
    for (const auto& [tag, breaks] : {std::pair{"F", false}, {"G", false}, {"Untagged", true}}) {
        sky::Collider& spikes = prop(8, "Untagged");
        auto* k = spikes.object().addComponent<Kolce>();
        sky::Collider& blast = prop(22, tag, {0, 500, 0});
        k->onTriggerEnter(blast);
        EXPECT_EQ(!spikes.object().activeSelf(), breaks) << tag;
        sky::Collider& fire = prop(24, "Untagged", {0, 500, 0});
        if (!breaks) {
            k->onTriggerEnter(fire);
            EXPECT_TRUE(spikes.object().activeSelf());
        }
    }
}

TEST_F(TriggersTest, OnlyBodySegmentsTouchingAMineCostLifeAndSetItOff) {
    startRun();
    run().ResetLife(3);
    for (int layer : {10, 12, 11}) {
        sky::Collider& mine = prop(0, "Untagged");
        auto* m = mine.object().addComponent<Mina>();
        game.step();
        const float life = run().getLife();
        m->onTriggerEnter(prop(layer, "Untagged"));
        if (layer == 11) {
            EXPECT_NEAR(run().getLife(), life - 0.5f, 1e-4);
            EXPECT_FALSE(mine.object().activeSelf());
        } else {
            EXPECT_FLOAT_EQ(run().getLife(), life) << layer;
            EXPECT_TRUE(mine.object().activeSelf()) << layer;
        }
    }
}

TEST_F(TriggersTest, AnArmedMineGoesOffOnceOnTheGroundAndNotOnTheSecondGround) {
    startRun();
    run().ResetLife(3);
    for (int layer : {16, 8, 17}) {
        sky::Collider& mine = prop(0, "Untagged");
        auto* m = mine.object().addComponent<Mina>();
        m->KulaArm = true;
        game.step();
        sky::SceneObject* ground = engine().createObject("Ground");
        ground->setLayer(layer);
        sky::Collision hit;
        hit.object = ground;
        m->onCollisionEnter(hit);
        EXPECT_EQ(mine.object().activeSelf(), layer == 16) << layer;
        EXPECT_FLOAT_EQ(run().getLife(), 3);
    }
}

TEST_F(TriggersTest, AMeteorFliesThroughAllButTheGroundAndLeavesAScorchMark) {
    startRun();
    sky::SceneObject* o =
        engine().instantiate(*engine().loadTemplate("Prefab/Meteor"), {0, 800, 0}, sky::Quat::identity());
    Meteor* meteor = o->getComponent<Meteor>();
    ASSERT_NE(meteor, nullptr);
    game.step();
    for (int layer : {0, 10, 14, 22, 23}) {
        meteor->onTriggerEnter(prop(layer, "Untagged"));
        EXPECT_FALSE(meteor->Stop) << layer;
    }
    meteor->onTriggerEnter(prop(8, "Untagged"));
    EXPECT_TRUE(meteor->Stop);
    EXPECT_FLOAT_EQ(master().BTime, 0.5f);
    EXPECT_FLOAT_EQ(master().BSkala, 250);
    bool mark = false;
    for (sky::Transform* t : engine().findObjectsOfType<sky::Transform>())
        mark |= t->object().name().find("Plamka") != std::string::npos && t->object().activeInHierarchy() &&
                t->position().z == -20;
    EXPECT_TRUE(mark);
    EXPECT_TRUE(o->activeSelf());  // a landed meteor stays until the pool is rebuilt
}

}  // namespace
