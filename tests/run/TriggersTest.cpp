// The smash trigger, the coin trigger and the hazards, touched by hand-made objects in a run.

#include <string>

#include "RunFixture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "publisher/SystemManager.h"
#include "run/Hazards.h"
#include "run/SceneryTriggers.h"
#include "run/TrigerDragon.h"
#include "services/ObiektyManager.h"

namespace {

// Counts log lines that hold `text`, not occurrences, so a line that holds it twice adds one. It
// reads the whole log, so a test that wants only its own lines must take the count before and
// after and subtract.
int logged(const std::string& text) {
    int n = 0;
    for (const sky::LogLine& line : sky::Log::lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// The tests build colliders with these helpers and mostly hand them straight to a component's
// onTriggerEnter or onCollisionEnter. What they check is therefore the handler's own choice by
// layer, tag and state, not whether physics would report such a contact. The objects belong to the
// engine; the helpers return plain references to them.
class TriggersTest : public runtest::RunFixture {
protected:
    // A still scenery object with a trigger box.
    sky::Collider& prop(int layer, const char* tag, sky::Vec3 at = {300, 0, 0}) {
        // The tag becomes part of the name, so a house is "PropDomek". Repeated calls with the
        // same tag give several objects of one name, and with the default position they all lie on
        // the same spot.
        sky::SceneObject* o = engine().createObject(std::string("Prop") + tag);
        o->setLayer(layer);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* box = o->addComponent<sky::BoxCollider>();
        box->setSize({40, 40});
        box->setTrigger(true);
        return *box;
    }

    // The step runs a frame with the component already in place, so a test gets it after its first
    // frame and not freshly added.
    TrigerDragon& trigger() {
        sky::SceneObject* o = engine().createObject("Smash");
        auto* t = o->addComponent<TrigerDragon>();
        game.step();
        return *t;
    }

    int combo() { return master().ileKomboD; }

    // Objects of pool "P" out now whose name holds `name`.
    int out(const std::string& name) {
        // The name test is a substring match, so "Cpack" counts "Cpack0", "Cpack1" and "Cpack2"
        // together, while "Cpack1" counts one kind alone.
        sky::SpawnPool* pool = sky::PoolManager::get("P");
        int n = 0;
        // The search goes over transforms to reach objects of every kind. The name is tested
        // first, and isSpawned then drops those the pool has already taken back, which may still
        // exist under the same name.
        for (sky::Transform* t : engine().findObjectsOfType<sky::Transform>())
            n += t->object().name().find(name) != std::string::npos && pool->isSpawned(&t->object());
        return n;
    }

    // A prop with a body, so its collider is a trigger: several can share one place without
    // shoving each other apart. With gravity at zero, a velocity read later comes from the push
    // under test and not from falling during a step.
    sky::Rigidbody& loose(int layer, sky::Vec3 at, float mass) {
        sky::Collider& c = prop(layer, "Untagged", at);
        auto* body = c.object().addComponent<sky::Rigidbody>();
        body->setGravityScale(0);
        body->setMass(mass);
        return *body;
    }
};

TEST_F(TriggersTest, FencesAndTreesFallWithoutRewardWhileAHouseCountsAndRaisesTheHitEvent) {
    startRun();
    TrigerDragon& smash = trigger();
    int hits = 0;
    // Adding the bool counts only raises that pass true.
    smash.HitEvent.add(sky::EventKey{}, [&](bool h) { hits += h; });
    const int comboBefore = combo();
    // These two stand on layer 23 just like the house below, so it is the tag that decides whether
    // a smash is rewarded.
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
    // The house is already inactive here, but the handler is still called by hand, so the counts
    // of one below depend on the handler ignoring a spent object.
    smash.onTriggerEnter(house);  // a second contact in the same step counts once
    EXPECT_FALSE(house.object().activeSelf());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(combo(), comboBefore + 1);
    EXPECT_EQ(master().KasaAmount, 1);
    EXPECT_EQ(master().ScorePoz.x, 500);
    // The fence, the tree and the house make 3: unrewarded objects count as smashed too, and the
    // repeated contact adds nothing.
    EXPECT_EQ(smash.smashedCount(), 3);
}

TEST_F(TriggersTest, DestroyerOnlyObjectsBreakOnlyInDestroyerMode) {
    startRun();
    TrigerDragon& smash = trigger();
    int hits = 0;
    smash.HitEvent.add(sky::EventKey{}, [&](bool h) { hits += h; });
    // The same tag "Domek" is an ordinary target on layer 23; on layer 16 it needs destroyer mode,
    // as does "K" on layer 28.
    sky::Collider& k = prop(28, "K");
    sky::Collider& house = prop(16, "Domek");
    smash.onTriggerEnter(k);
    smash.onTriggerEnter(house);
    EXPECT_TRUE(k.object().activeSelf());
    EXPECT_TRUE(house.object().activeSelf());
    EXPECT_EQ(hits, 0);

    // The same two objects are touched again, so the refused contacts above must not have marked
    // them as used up.
    smash.Rozwalacz = true;
    const int comboBefore = combo();
    smash.onTriggerEnter(k);
    EXPECT_FALSE(k.object().activeSelf());
    EXPECT_EQ(master().KasaAmount, 0);  // the "K" object counts for the combo only
    smash.onTriggerEnter(house);
    EXPECT_FALSE(house.object().activeSelf());
    // A house on layer 16 pays 25, against 1 for a house on layer 23. The whole 25 comes from the
    // house, as the amount was still 0 after "K".
    EXPECT_EQ(master().KasaAmount, 25);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(combo(), comboBefore + 2);
    // Other tags on those layers stay.
    sky::Collider& plain = prop(28, "Untagged");
    // Destroyer mode is still on here, so only the missing tag keeps this object standing.
    smash.onTriggerEnter(plain);
    EXPECT_TRUE(plain.object().activeSelf());
}

TEST_F(TriggersTest, AHouseBreaksIntoTwoPiecesThrownWithTheDragonAndForward) {
    Kulka& dragon = startRun();
    // Debris with a body, so that the throw can be read.
    ObiektyManager::instance->CzDomek = sky::TemplateRef(engine().loadTemplate("Prefab/CoinPhysics"));
    TrigerDragon& smash = trigger();
    // The throw is measured against this velocity: one piece gets 1.5 times it, (200, -40)
    // becoming (300, -60). The other goes up at 300 with a forward speed somewhere from 200 to
    // 499, which is why its x is checked as a range.
    dragon.Rig->setVelocity({200, -40});
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    ASSERT_NE(pool, nullptr);
    const int before = pool->spawnedCount();
    smash.onTriggerEnter(prop(23, "Domek"));
    std::vector<sky::Rigidbody*> pieces;
    // Inactive bodies are left out, because the pool may hold spare copies under the same name.
    for (sky::Rigidbody* body : engine().findObjectsOfType<sky::Rigidbody>())
        if (body->object().name().find("CoinPhysics") != std::string::npos &&
            body->object().activeInHierarchy())
            pieces.push_back(body);
    ASSERT_EQ(pieces.size(), 2u);
    // The search promises no order, so the sign of y tells the pieces apart: -60 for the one
    // thrown with the dragon, 300 for the other.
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
    // Two messages were sent but only the second had a listener, so the count is 1; the first is
    // not kept and delivered later.
    EXPECT_EQ(hits, 1);
}

TEST_F(TriggersTest, SpikesOpenTheHealthPackageOnceAtHalfLifeOrAtLastLife) {
    startRun({0, 100, 0});
    struct Case {
        float life, after;
        int packages;
    };
    // Each touch costs half a life. With a StartLife of 4, half is 2: going from 2.5 to 2.0 opens
    // the package, and so does 1.5 to 1.0, the last life. Reaching 0 is too late, and 3.0 is still
    // above half.
    for (const Case c :
         {Case{2.5f, 2.0f, 1}, Case{1.5f, 1.0f, 1}, Case{0.5f, 0.0f, 0}, Case{3.5f, 3.0f, 0}}) {
        run().ResetLife(c.life);
        // Set after ResetLife, so that the 4 holds whatever the reset does to it.
        run().StartLife = 4;
        sky::Collider& spikes = prop(8, "Untagged", {5000, 0, 0});  // out of the dragon's reach
        auto* k = spikes.object().addComponent<Kolce>();
        game.step();
        // The log keeps the lines of the earlier cases, so each case compares against its own
        // starting count.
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
        // Spikes that withstood the "F" or "G" blast are then touched by layer 24, which must
        // leave them standing as well.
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
    // Layer 11 is the body segment that sets the mine off; 10 and 12 must leave both the mine and
    // the life alone. Life is read afresh on each pass, so a pass is judged only by its own
    // change.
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
    // Layer 16 is the second ground, where the mine stays; on 8 and 17 it goes off. Life stays at
    // 3 in all three passes, as going off on the ground costs the player nothing by itself.
    for (int layer : {16, 8, 17}) {
        sky::Collider& mine = prop(0, "Untagged");
        auto* m = mine.object().addComponent<Mina>();
        m->KulaArm = true;
        game.step();
        sky::SceneObject* ground = engine().createObject("Ground");
        ground->setLayer(layer);
        // Only the object is filled in, so the mine has to decide from the layer of what it hit.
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
    // One meteor goes through all these contacts in turn, so the ground must come last: after it
    // Stop is set and the earlier checks would fail.
    for (int layer : {0, 10, 14, 22, 23}) {
        meteor->onTriggerEnter(prop(layer, "Untagged"));
        EXPECT_FALSE(meteor->Stop) << layer;
    }
    meteor->onTriggerEnter(prop(8, "Untagged"));
    EXPECT_TRUE(meteor->Stop);
    EXPECT_FLOAT_EQ(master().BTime, 0.5f);
    EXPECT_FLOAT_EQ(master().BSkala, 250);
    // The mark is recognised by its name, by being active and by lying at exactly z -20; an
    // inactive pooled copy does not count.
    bool mark = false;
    for (sky::Transform* t : engine().findObjectsOfType<sky::Transform>())
        mark |= t->object().name().find("Plamka") != std::string::npos && t->object().activeInHierarchy() &&
                t->position().z == -20;
    EXPECT_TRUE(mark);
    EXPECT_TRUE(o->activeSelf());  // a landed meteor stays until the pool is rebuilt
}

TEST_F(TriggersTest, TheCoinTriggerDropsAPackAtAFenceAndAPackWithAYellowPuffAtASoldierAndLeavesThemStanding) {
    startRun();
    sky::SceneObject* bomb = engine().createObject("GoldBlast");
    auto* gold = bomb->addComponent<TrigerGold>();
    game.step();
    // A marker value: if it is still 7 after the fence, the fence contact did not ask for a puff.
    master().PartSize = 7;
    sky::Collider& fence = prop(23, "Plot", {300, 0, 0});
    gold->onTriggerEnter(fence);
    EXPECT_EQ(out("Cpack0"), 1);
    EXPECT_EQ(out("PartDSmal"), 0) << "no dust at a fence";
    EXPECT_EQ(master().PartSize, 7);
    sky::Collider& soldier = prop(14, "Untagged", {600, 0, 0});
    gold->onTriggerEnter(soldier);
    gold->onTriggerEnter(soldier);  // it pays on every contact
    EXPECT_EQ(out("Cpack1"), 2);
    EXPECT_EQ(out("PartDSmal"), 2);
    EXPECT_EQ(master().PartSize, 50);
    // The yellow of the puff: 235/255 is 0.9215686 and 4/255 is 0.0156863.
    EXPECT_NEAR(master().PartKol.g, 0.9215686f, 1e-5f);
    EXPECT_NEAR(master().PartKol.b, 0.0156863f, 1e-5f);
    gold->onTriggerEnter(prop(23, "Domek", {900, 0, 0}));
    EXPECT_EQ(out("Cpack2"), 1);
    EXPECT_EQ(master().PartSize, 100);
    gold->onTriggerEnter(prop(8, "Untagged", {1200, 0, 0}));
    // One pack from the fence, two from the soldier and one from the house make 4, so the contact
    // with layer 8 added none.
    EXPECT_EQ(out("Cpack"), 4) << "the ground gives nothing";
    EXPECT_TRUE(fence.object().activeSelf());
    EXPECT_TRUE(soldier.object().activeSelf());
}

TEST_F(TriggersTest, TheBlastPushThrowsLooseBodiesAwayFromBelowItAndLeavesTheRest) {
    startRun();
    sky::SceneObject* bomb = engine().createObject("Blast");
    bomb->transform().setPosition({1000, 1000, 0});
    auto* push = bomb->addComponent<TrigerBombaFiz>();
    // The push starts from (1000, 900), 100 below the blast. This body lies at (0, 300) from there
    // and goes straight up at 170 / 1; the next lies at (100, 0) and goes right at 170 / 2 = 85.
    sky::Rigidbody& above = loose(0, {1000, 1200, 0}, 1);
    sky::Rigidbody& aside = loose(0, {1100, 900, 0}, 2);
    // Same place as the body that does fly, so only the mass of 0.1 here, and the kinematic flag
    // on the next, can be what keeps them still.
    sky::Rigidbody& light = loose(0, {1000, 1200, 0}, 0.1f);
    sky::Rigidbody& fixed = loose(0, {1000, 1200, 0}, 1);
    fixed.setKinematic(true);
    game.step();
    push->onTriggerEnter(*above.object().getComponent<sky::Collider>());
    EXPECT_NEAR(above.velocity().x, 0, 1e-3f);
    EXPECT_NEAR(above.velocity().y, 170, 0.5f) << "straight up, an impulse of 170 on mass 1";
    push->onTriggerEnter(*aside.object().getComponent<sky::Collider>());
    // From 100 below the blast: (100, 0) is straight to the right.
    EXPECT_NEAR(aside.velocity().x, 85, 0.5f);
    EXPECT_NEAR(aside.velocity().y, 0, 1e-3f);
    for (sky::Rigidbody* b : {&light, &fixed}) {
        push->onTriggerEnter(*b->object().getComponent<sky::Collider>());
        EXPECT_EQ(b->velocity().length(), 0) << b->mass();
    }
    // Mass and place match the body thrown at 170, so the layer alone exempts these.
    for (int layer : {1, 10, 11, 12, 19, 31}) {
        sky::Rigidbody& b = loose(layer, {1000, 1200, 0}, 1);
        game.step();
        push->onTriggerEnter(*b.object().getComponent<sky::Collider>());
        EXPECT_EQ(b.velocity().length(), 0) << layer;
    }
}

TEST_F(TriggersTest, ABreakableBreaksOnceForItsLayerFireOrABlastAndThrowsItsFragmentsAway) {
    startRun();
    struct Case {
        int layer;
        bool breaks;
    } cases[] = {{10, false}, {8, false}, {12, true}, {22, true}, {24, true}};
    // Each crate stands 1000 further right than the last, keeping their fragments apart; after the
    // loop x is 5000, the place of the last crate.
    float x = 0;
    for (const Case& c : cases) {
        sky::SceneObject* crate = engine().createObject("Crate");
        crate->transform().setPosition({x += 1000, 0, 0});
        sky::SceneObject* look = engine().createObject("Whole", crate);
        sky::SceneObject* broken = engine().createObject("Broken", crate);
        broken->setActive(false);
        sky::SceneObject* place = engine().createObject("Out", crate);
        // The fragment starts 30 right of the crate and the blast comes from 50 left of it at the
        // same height, so the direction away from the blast is purely +x.
        place->transform().setPosition({x + 30, 0, 0});
        auto* r = crate->addComponent<OnTrigRozw>();
        r->DoWylaczenia = {look};
        r->Wlaczenia = {broken};
        r->Odlamki = {"BoulderShard"};
        r->OdlamkiPoz = {&place->transform()};
        game.step();
        // The throw is scaled from this value: 2.5 x 200 gives the 500 checked at the end. It is
        // set after the step, so nothing the step does can replace it before the contact.
        master().OldVel = 200;
        r->onTriggerEnter(prop(c.layer, "Untagged", {x - 50, 0, 0}));
        EXPECT_EQ(r->Rozwalone, c.breaks) << c.layer;
        EXPECT_EQ(look->activeSelf(), !c.breaks) << c.layer;
        EXPECT_EQ(broken->activeSelf(), c.breaks) << c.layer;
        if (!c.breaks) continue;
        const int shards = out("BoulderShard");
        r->onTriggerEnter(prop(22, "Untagged", {x - 50, 0, 0}));
        EXPECT_EQ(out("BoulderShard"), shards) << "a second contact throws nothing";
    }
    // The last fragment flew straight away from the blast at 2.5 x the old velocity.
    sky::Rigidbody* shard = nullptr;
    // Fragments of the crates at 3000 and 4000 are still about. They start at 3030 and 4030, so
    // asking for a position beyond 5000 picks the one from the last crate.
    for (sky::Rigidbody* b : engine().findObjectsOfType<sky::Rigidbody>())
        if (b->object().name().find("BoulderShard") != std::string::npos && b->object().activeInHierarchy() &&
            b->object().transform().position().x > x)
            shard = b;
    ASSERT_NE(shard, nullptr);
    EXPECT_NEAR(shard->velocity().x, 500, 0.5f);
    EXPECT_NEAR(shard->velocity().y, 0, 1e-3f);
}

TEST_F(TriggersTest, SmallBreakablesGoBackToThePoolOnlyForABlastWhileActive) {
    startRun();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    for (bool wood : {false, true}) {
        // A pooled object that carries the component (a different template each, so neither finds the
        // other's component when the pool hands an object back).
        const char* path = wood ? "Prefab/IceBlock" : "Prefab/BoulderShard";
        sky::SceneObject* o = pool->spawn(*engine().loadTemplate(path), {0, 2000, 0});
        // Exactly one of the two pointers is set on each pass, and `hit` below calls whichever it
        // is.
        Rozw* plain = wood ? nullptr : o->addComponent<Rozw>();
        rozw24* small = wood ? o->addComponent<rozw24>() : nullptr;
        if (small) small->CzyDrewno = true;
        auto hit = [&](int layer) {
            sky::Collider& c = prop(layer, "Untagged", {0, 2000, 0});
            if (plain) plain->onTriggerEnter(c);
            if (small) small->onTriggerEnter(c);
        };
        hit(24);
        hit(12);
        EXPECT_TRUE(pool->isSpawned(o)) << wood;
        hit(22);
        EXPECT_FALSE(pool->isSpawned(o)) << wood;
        // The puff size tells the two apart: 10 for the wooden rozw24, 15 for Rozw.
        EXPECT_EQ(master().PartSize, wood ? 10 : 15);
        if (wood) {
            EXPECT_EQ(master().PartKol.r, master().Brazowy.r);
        }
        // Another marker value: a handler that still reacted after the object went back would
        // overwrite the 3 with its own size.
        master().PartSize = 3;
        hit(22);  // already back in the pool, inactive: ignored
        EXPECT_EQ(master().PartSize, 3) << wood;
    }
}

TEST_F(TriggersTest, ASmashedHouseDropsGoldOnlyFromTheSecondLevelAboutOnceInTen) {
    startRun();
    TrigerDragon& smash = trigger();
    const auto nuggets = [&](int level) {
        master().TempLewelExp = level;
        const int before = out("Zloto");
        // The houses are smashed directly, without a contact, and stand 100 apart so that no two
        // share a place.
        for (int i = 0; i < 300; ++i) smash.smash(prop(23, "Domek", {300.0f + 100 * i, 5000, 0}).object());
        const int n = out("Zloto") - before;
        // Emptying the pool keeps the nuggets of one level from being counted or reused in the
        // next.
        sky::PoolManager::get("P")->despawnAll();
        return n;
    };
    EXPECT_EQ(nuggets(1), 0);
    const int n = nuggets(2);
    // At one in ten, 300 houses give about 30 nuggets with a standard deviation near 5.2. The
    // accepted 13 to 49 lies more than three deviations out on both sides, so chance alone rarely
    // fails the test.
    EXPECT_GT(n, 12);
    EXPECT_LT(n, 50);
}

}  // namespace
