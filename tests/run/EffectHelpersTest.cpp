// Pooled effects: the current particle settings read at each spawn, the timed return to pool "P",
// trail resets, sorting, the debris sound limiter, the bone's splat and the ragdoll pose reset.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Trail.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/Shapes.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "run/effects/Kosc.h"
#include "run/effects/OnCollisionS.h"
#include "run/effects/RigSpawnSetup.h"
#include "run/effects/SetParticleLayer.h"
#include "run/effects/TrailReset.h"
#include "run/effects/TrailSetupLayer.h"
#include "run/effects/resetTrail.h"
#include "run/effects/setTrailLayer.h"
#include "services/ObiektyManager.h"

namespace {

// The game's main scene with a run controller and the world pool, as a run has them.
class EffectHelpersTest : public testing::Test {
protected:
    // Setup runs in a fixed order. The pool is looked up by name only after its template has been
    // instantiated, and one step runs before the audio log is cleared, so sounds from the setup
    // never reach a test's counts.
    EffectHelpersTest() {
        sky::Engine& engine = game.engine();
        master = engine.createObject("Master")->addComponent<Master>();
        engine.instantiate(*engine.loadTemplate("Prefab/Pool_P"));
        pool = sky::PoolManager::get("P");
        game.step();
        sky::AudioLog::clear();
    }

    // Takes the bare prefab name and adds the folder itself. The loaded template is dereferenced
    // unchecked, so the name must exist.
    sky::SceneObject* spawn(const char* prefab) {
        return pool->spawn(*game.engine().loadTemplate(std::string("Prefab/") + prefab), {0, 0, 0});
    }
    static sky::ParticleSystem& particles(sky::SceneObject* o) {
        return *o->getComponent<sky::ParticleSystem>();
    }
    // Counts by the source's name: rfind with position 0 is a starts-with test, and its bool adds
    // 0 or 1 to the total.
    static int bankTwoPlays() {
        int n = 0;
        for (const auto& r : sky::AudioLog::played()) n += r.source.rfind("Audio2_", 0) == 0;
        return n;
    }

    // Declared first, so it is built before the two pointers below and destroyed after them. They
    // own nothing and are filled in by the constructor body.
    sky::test::HeadlessGame game;
    Master* master = nullptr;
    sky::SpawnPool* pool = nullptr;
};

TEST_F(EffectHelpersTest, EffectsTakeTheSettingsWrittenJustBeforeTheirSpawn) {
    sky::SceneObject* first = spawn("PartDSmal");
    EXPECT_EQ(particles(first).startColor, sky::Color::white()) << "nothing written yet";
    EXPECT_EQ(particles(first).startSize, sky::MinMax(40));

    // Written after the first spawn, so only later spawns can show these values. Two instances are
    // taken to prove that reading the settings does not use them up.
    master->PartKol = {1, 0, 0, 1};
    master->PartSize = 12;
    sky::SceneObject* a = spawn("PartDSmal");
    sky::SceneObject* b = spawn("PartDSmal");
    for (sky::SceneObject* o : {a, b}) {
        EXPECT_EQ(particles(o).startColor, master->PartKol);
        EXPECT_EQ(particles(o).startSize, sky::MinMax(12));
    }

    // PartSize is not written again, so the wool effect must still come out at 12 from the step
    // above, while its colour now comes from PartDymKol instead of PartKol.
    master->PartDymKol = {0.2f, 0.2f, 0.2f, 1};
    master->PartSpeed = 90;
    sky::SceneObject* wool = spawn("PExploOwca");  // smoke colour, size and speed
    EXPECT_EQ(particles(wool).startColor, master->PartDymKol);
    EXPECT_EQ(particles(wool).startSize, sky::MinMax(12));
    EXPECT_EQ(particles(wool).startSpeed, sky::MinMax(90));
    EXPECT_EQ(particles(spawn("PExplo")).startColor, master->PartDymKol);

    master->SizePlamka = 25;
    sky::SceneObject* mark = spawn("Plamka");
    EXPECT_FLOAT_EQ(mark->transform().localScale().x, 25);
    EXPECT_FLOAT_EQ(mark->transform().localScale().z, 25);
}

TEST_F(EffectHelpersTest, AnEffectGoesBackToThePoolFiveSecondsAfterEachSpawn) {
    sky::SceneObject* puff = spawn("Puff");
    // 4.9 s and then 0.2 s more put the two checks at 4.9 and 5.1 s, on either side of the
    // five-second return.
    game.advance(4.9);
    EXPECT_TRUE(pool->isSpawned(puff));
    game.advance(0.2);
    EXPECT_FALSE(pool->isSpawned(puff));
}

// A return that was due for an earlier use must not cut the next use short.
TEST_F(EffectHelpersTest, AnEarlierUsesReturnDoesNotEndTheNextUse) {
    // Timeline: first spawn at 0 s with its return due at 5 s, parked by hand at 2 s, second spawn
    // at 3 s with its return due at 8 s. The checks fall at 5.5 s, where a leftover return would
    // already have struck, and at 8.1 s.
    sky::SceneObject* puff = spawn("Puff");
    game.advance(2);
    pool->despawn(puff);
    game.advance(1);
    sky::SceneObject* again = spawn("Puff");
    ASSERT_EQ(again, puff) << "the pool reuses the parked instance";
    game.advance(2.5);  // 5.5 s after the first spawn
    EXPECT_TRUE(pool->isSpawned(puff));
    game.advance(2.6);  // 5.1 s after the second
    EXPECT_FALSE(pool->isSpawned(puff));
}

TEST_F(EffectHelpersTest, ReusedTrailsStartClean) {
    sky::SceneObject* o = game.engine().createObject("Rocket");
    auto* smooth = o->addComponent<sky::SmoothTrail>();
    auto* smoke = o->addComponent<sky::SmokeTrail>();
    o->addComponent<TrailReset>();
    o->addComponent<resetTrail>();
    // The trails need movement to lay points, so the object goes from x = 0 to 80 in steps of 20,
    // with a game step after each move.
    for (int i = 0; i < 5; ++i) {
        o->transform().setPosition({i * 20.0f, 0, 0});
        game.step();
    }
    // Without points here, the zero counts after the reset would prove nothing, so the test stops
    // if either trail is empty.
    ASSERT_GT(smooth->pointCount(), 0);
    ASSERT_GT(smoke->pointCount(), 0);
    // Emission is switched off so that finding it on again below can only come from the reset.
    smooth->setEmitting(false);
    smoke->setEmitting(false);

    // The object was made by hand and not taken from a pool, so the spawn call is delivered to its
    // components directly.
    for (auto& c : o->components()) c->onSpawned();  // what a pool's spawn tells them
    EXPECT_EQ(smooth->pointCount(), 0);
    EXPECT_EQ(smoke->pointCount(), 0);
    EXPECT_TRUE(smooth->isEmitting());
    EXPECT_TRUE(smoke->isEmitting());
}

TEST_F(EffectHelpersTest, SortingComponentsPutTheirRenderersOnNamedLayers) {
    sky::Engine& engine = game.engine();
    sky::SceneObject* o = engine.createObject("Trails");
    // Kept inactive while the fields are filled in, so that the components first become active
    // with their final values.
    o->setActive(false);
    auto* smooth = o->addComponent<sky::SmoothTrail>();
    auto* setup = o->addComponent<TrailSetupLayer>();
    setup->TrailSkr = smooth;  // the smoke trail is left empty
    auto* particles = o->addComponent<sky::ParticleSystem>();
    auto* particleLayer = o->addComponent<SetParticleLayer>();
    particleLayer->sortingLayerName = "Plan3";
    particleLayer->Layer = 7;
    // This object is active from the start, in contrast to the one above. Its layer must stay
    // untouched until the step below starts the component.
    auto* later = engine.createObject("Later")->addComponent<sky::SmokeTrail>();
    auto* starts = later->object().addComponent<setTrailLayer>();
    starts->LayerName = "Plan1";
    starts->SortingLayer = 4;
    o->setActive(true);

    EXPECT_EQ(smooth->sortingLayer, 2) << "the default layer \"Plan2\"";
    EXPECT_EQ(smooth->sortingOrder, 10);
    EXPECT_EQ(particles->sortingLayer, 3);
    EXPECT_EQ(particles->sortingOrder, 7);
    EXPECT_EQ(later->sortingOrder, 0) << "only once it starts";
    game.step();
    EXPECT_EQ(later->sortingLayer, 1);
    EXPECT_EQ(later->sortingOrder, 4);
}

TEST_F(EffectHelpersTest, DebrisSoundsOnlyOnHardImpactsOnScreenFiveTimesAUse) {
    sky::SceneObject* piece = game.engine().createObject("Splinter");
    // The piece needs a renderer with some size to be seen by a camera, because the limiter is
    // silent off screen.
    piece->addComponent<sky::ShapeRenderer>()->size = {20, 20};
    auto* limiter = piece->addComponent<OnCollisionS>();
    limiter->Dzwiek = sky::AudioClip::load("Wood1");
    game.step();  // seen by the world camera
    // Builds the collision by hand. Only the relative velocity is set, so its length equals the
    // speed given.
    auto hit = [&](float speed) {
        sky::Collision c;
        c.relativeVelocity = {0, -speed};
        limiter->onCollisionEnter(c);
    };

    hit(150);
    EXPECT_EQ(bankTwoPlays(), 0) << "exactly 150 is soft";
    // The six impacts come with no step between them, so the limit is a count per use and not a
    // matter of time.
    for (int i = 0; i < 6; ++i) hit(400);
    EXPECT_EQ(bankTwoPlays(), 5) << "the sixth hard impact is silent";
    for (const auto& r : sky::AudioLog::played()) {
        EXPECT_EQ(r.clip, "Wood1");
        EXPECT_FLOAT_EQ(r.volume, 1);
        EXPECT_GE(r.pitch, 0.89f);
        EXPECT_LE(r.pitch, 1.22f);
    }

    // Switching the object off and on stands for a new use and refills the counter to 5.
    piece->setActive(false);
    piece->setActive(true);
    EXPECT_EQ(limiter->LiczbaDZwi, 5) << "a new use";
    // The step after the move lets visibility be worked out again. Sounds are left in the counter,
    // so the silence can only be due to the piece being off screen.
    piece->transform().setPosition({5000, 0, 0});
    game.step();
    hit(400);
    EXPECT_EQ(bankTwoPlays(), 5) << "off screen";
}

TEST_F(EffectHelpersTest, ABoneSometimesStainsTheGroundAndKnocksOnce) {
    sky::Engine& engine = game.engine();
    sky::SceneObject* ground = engine.createObject("Ground");
    ground->setLayer(8);
    sky::SceneObject* wall = engine.createObject("Wall");
    auto* bone = engine.createObject("Bone")->addComponent<Kosc>();
    bone->pac = sky::AudioClip::load("Audio/Bone");
    const sky::Template* splat = ObiektyManager::instance->KrewSprite.get();
    ASSERT_TRUE(splat);
    // Parked instances stay children of the pool but are inactive, so only active children with
    // the splat's name count.
    auto splats = [&] {
        int n = 0;
        for (auto& child : pool->object().children())
            if (child->activeSelf() && child->name() == splat->root().name) ++n;
        return n;
    };
    auto land = [&](sky::SceneObject* on, int times) {
        sky::Collision c;
        c.object = on;
        for (int i = 0; i < times; ++i) bone->onCollisionEnter(c);
    };

    // The knock does not depend on the gore setting: 40 landings with it off already use up the
    // single sound.
    land(ground, 40);
    EXPECT_EQ(splats(), 0) << "gore off";
    EXPECT_EQ(bankTwoPlays(), 1) << "one knock in its life";
    master->Blood = true;
    land(wall, 40);
    EXPECT_EQ(splats(), 0) << "not the ground";

    // The expected count is 800 * 30 / 80 = 300. The band of 60 either way is over four standard
    // deviations (about 13.7 each) for independent draws, so chance alone should hardly ever fail
    // it. No step runs before the count, so no timed return can lower it.
    land(ground, 800);
    const int n = splats();
    EXPECT_GT(n, 240);
    EXPECT_LT(n, 360) << "about 30 in 80";
    for (auto& child : pool->object().children()) {
        if (!child->activeSelf() || child->name() != splat->root().name) continue;
        const float z = child->transform().eulerAngles().z;
        EXPECT_NEAR(z, std::round(z), 1e-2) << "whole degrees";
    }
    EXPECT_EQ(bankTwoPlays(), 1);
}

TEST_F(EffectHelpersTest, AReusedRagdollStartsFromItsFirstPoseAtRest) {
    sky::Engine& engine = game.engine();
    sky::SceneObject* rig = engine.createObject("Rig");
    rig->setActive(false);
    auto* setup = rig->addComponent<RigSpawnSetup>();
    // Called before the rig was ever active, so there is no pose to restore. The call must log
    // that and return.
    setup->Resetuj();  // nothing recorded yet: nothing happens
    EXPECT_TRUE(game.logContains("no recorded pose"));

    std::vector<sky::Rigidbody*> bodies;
    // Part 0 gets position (0, 5) and angle 0, part 1 gets (10, 5) and 15 degrees, so a mix-up
    // between parts would show.
    for (int i = 0; i < 2; ++i) {
        sky::SceneObject* part = engine.createObject("Part" + std::to_string(i), rig);
        part->transform().setLocalPosition({10.0f * i, 5, 0});
        part->transform().setLocalEulerAngles({0, 0, 15.0f * i});
        part->addComponent<sky::CircleCollider>();
        bodies.push_back(part->addComponent<sky::Rigidbody>());
        setup->ElemntyRig.push_back(bodies.back());
    }
    // The first activation records the pose, so the parts must be in place and listed before it.
    rig->setActive(true);
    ASSERT_TRUE(setup->PierwszyRaz);
    ASSERT_EQ(setup->StartPoz.size(), 2u);

    game.advance(0.5);  // the parts fall and tumble
    // Clear speeds are set on one body, so the rest check below cannot pass just because it had
    // hardly moved.
    bodies[1]->setVelocity({300, 100});
    bodies[1]->setAngularVelocity(90);
    // The second activation is the reuse: it must put the recorded local poses back and clear both
    // velocities.
    rig->setActive(false);
    rig->setActive(true);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const sky::Transform& t = bodies[i]->transform();
        EXPECT_FLOAT_EQ(t.localPosition().x, 10.0f * i);
        EXPECT_FLOAT_EQ(t.localPosition().y, 5);
        EXPECT_NEAR(t.localEulerAngles().z, 15.0f * i, 1e-3);
        EXPECT_FLOAT_EQ(bodies[i]->velocity().length(), 0);
        EXPECT_FLOAT_EQ(bodies[i]->angularVelocity(), 0);
    }
}

}  // namespace
