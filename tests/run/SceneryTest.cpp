// The scenery the terrain pieces place, met through real contacts: fences, trees, watchtowers and
// spikes along the dragon's path, the frozen tower that collapses and throws its blocks, and the
// mines whose bodies must not stop the dragon.
#include <string>

#include "RunFixture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/BoulderDrop.h"
#include "run/Budowla.h"
#include "run/Hazards.h"
#include "run/Lud.h"
#include "run/Stone.h"
#include "run/TrigerDragon.h"

namespace runtest {
namespace {

// Contacts are made in two ways. Some tests move the dragon through the world and let the game
// notice it; the frozen tower tests call onTriggerEnter themselves with a collider from toucher(),
// which fixes the moment, the layer and the side of the hit.
class SceneryTest : public RunFixture {
protected:
    sky::SceneObject& place(const char* path, sky::Vec3 at) {
        const sky::Template* t = engine().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return *engine().instantiate(*t, at, sky::Quat::identity());
    }

    // The layer tells who touches and the position tells from which side, so the returned collider
    // is all that Lud::onTriggerEnter needs for a hit.
    sky::Collider& toucher(int layer, sky::Vec3 at) {
        sky::SceneObject* o = engine().createObject("Toucher");
        o->setLayer(layer);
        o->transform().setPosition(at);
        auto* c = o->addComponent<sky::CircleCollider>();
        c->setRadius(5);
        c->setTrigger(true);
        return *c;
    }

    // All rigidbodies are fetched and then sifted by name, since the dragon and the frame's parts
    // have bodies too. Inactive objects are dropped as well, so the size is the number of blocks
    // out in the world now.
    std::vector<sky::Rigidbody*> blocks() {
        std::vector<sky::Rigidbody*> all = engine().findObjectsOfType<sky::Rigidbody>();
        std::erase_if(all, [](sky::Rigidbody* b) {
            return b->object().name().find("IceBlock") == std::string::npos ||
                   !b->object().activeInHierarchy();
        });
        return all;
    }

    // A frozen structure of three block places over (0, 0) with one kinematic frame part.
    struct Ice {
        Lud* lud;
        sky::Rigidbody* part;
    };
    Ice ice() {
        sky::SceneObject* o = engine().createObject("Ice");
        o->setLayer(23);
        auto* kol = o->addComponent<sky::PolygonCollider>();
        kol->setPoints({{-30, 0}, {30, 0}, {30, 90}, {-30, 90}});
        // Solid at first, so that a later isTrigger() can only come from the collapse.
        kol->setTrigger(false);
        // The frame is a root of its own, not a child of Ice. Ice is switched off once its blocks
        // are thrown, and the frame's state must still be readable then.
        sky::SceneObject* frame = engine().createObject("Frame");
        sky::SceneObject* pillar = engine().createObject("Pillar", frame);
        auto* part = pillar->addComponent<sky::Rigidbody>();
        part->setKinematic(true);
        auto* b = frame->addComponent<Budowla>();
        b->Czesci = {part};
        auto* lud = o->addComponent<Lud>();
        lud->BudowlaSkr = b;
        lud->DoSpamowania = sky::TemplateRef(engine().loadTemplate("Prefab/IceBlock"));
        // Each place gives one block, so these three entries are the source of the 3 the tests
        // expect.
        for (float y : {10.0f, 40.0f, 70.0f}) {
            sky::SceneObject* at = engine().createObject("Place", o);
            at->transform().setPosition({0, y, 0});
            lud->Poz.push_back(&at->transform());
        }
        return {lud, part};
    }
};

TEST_F(SceneryTest, TheDragonFlyingThroughTheGroundsPropsSmashesThemAndOnlyTheTowerPays) {
    // High above the main scene's own ground.
    Kulka& dragon = startRun({0, 5020, 0});
    // With a radius of 20 at y 5020 the dragon's circle reaches down to 5000, the height at which
    // the four props are placed.
    dragon.object().setLayer(12);
    dragon.object().addComponent<sky::CircleCollider>()->setRadius(20);
    dragon.object().addComponent<TrigerDragon>();
    sky::SceneObject& fence = place("Prefab/Fence", {200, 5000, 0});
    sky::SceneObject& tree = place("Prefab/Tree", {400, 5000, 0});
    sky::SceneObject& tower = place("Prefab/Tower", {600, 5000, 0});
    sky::SceneObject& spikes = place("Prefab/Kolce", {800, 5000, 0});
    run().ResetLife(3);
    // The counter is static and may already hold hits from other tests, so only the difference is
    // compared.
    const int smashed = TrigerDragon::totalSmashed();
    const int combo = master().ileKomboD;
    // At 600 units a second, two seconds carry the dragon to about x 1200, well past the last prop
    // at 800. The position is asserted first, because the checks after it mean nothing if the
    // dragon stopped on the way.
    dragon.Rig->setVelocity({600, 0});
    play(2);
    ASSERT_GT(dragon.transform().position().x, 900);
    EXPECT_FALSE(fence.activeSelf());
    EXPECT_FALSE(tree.activeSelf());
    EXPECT_FALSE(tower.activeSelf());
    EXPECT_FALSE(spikes.activeSelf());
    // Four props vanish but the count rises by three, and life drops from 3 to 2.5: the props are
    // not all treated alike.
    EXPECT_EQ(TrigerDragon::totalSmashed(), smashed + 3);
    EXPECT_EQ(master().ileKomboD, combo + 1) << "the tower, a house, counts; the fence and tree do not";
    EXPECT_EQ(master().KasaAmount, 1);
    EXPECT_NEAR(run().getLife(), 2.5f, 1e-4f);
}

TEST_F(SceneryTest, AFrozenStructureCollapsesThrowsItsBlocksOneAFrameAwayFromTheHitAndGoes) {
    startRun();
    Ice s = ice();
    // The structure needs a moment to start before it is hit. Without this wait the test would
    // fall into the case of the next one, where the frame stays up.
    play(0.1);
    ASSERT_NE(s.lud->Kol.get(), nullptr);
    s.lud->onTriggerEnter(toucher(22, {-100, 40, 0}));
    EXPECT_FALSE(s.lud->Koniec) << "a blast does not break it";
    s.lud->onTriggerEnter(toucher(12, {-100, 40, 0}));
    s.lud->onTriggerEnter(toucher(10, {-100, 40, 0}));  // a second touch breaks nothing more
    EXPECT_TRUE(s.lud->Koniec);
    EXPECT_FALSE(s.part->isKinematic()) << "its frame falls";
    EXPECT_TRUE(s.lud->Kol->isTrigger()) << "the dragon passes through";
    EXPECT_EQ(blocks().size(), 0u) << "the first block waits a frame";
    // Blocks come one a frame, so a single step must give exactly one, not all three.
    game.step();
    EXPECT_EQ(blocks().size(), 1u);
    ASSERT_TRUE(game.stepUntil([&] { return !s.lud->object().activeSelf(); }, 2));
    const std::vector<sky::Rigidbody*> thrown = blocks();
    ASSERT_EQ(thrown.size(), 3u);
    // The hit is at x -100 and the places are at x 0, so away from it means a positive x velocity.
    for (sky::Rigidbody* b : thrown) EXPECT_GT(b->velocity().x, 150) << "away from the hit on the left";
    // Blocks thrown earlier have been in flight for longer, so the throwing speed of 200 is
    // measured on the last of the list, with 12 units of room.
    const sky::Rigidbody* last = thrown.back();
    EXPECT_NEAR(last->velocity().length(), 200, 12);
}

TEST_F(SceneryTest, AFrozenStructureStruckInItsFirstFrameStillThrowsItsBlocksButItsFrameStands) {
    startRun();
    Ice s = ice();
    // No step runs between ice() and this hit, so the structure has not started yet. The blocks
    // still come, but the frame part keeps its kinematic body.
    s.lud->onTriggerEnter(toucher(12, {100, 40, 0}));
    ASSERT_TRUE(game.stepUntil([&] { return !s.lud->object().activeSelf(); }, 2));
    EXPECT_TRUE(s.part->isKinematic());
    EXPECT_EQ(blocks().size(), 3u);
}

TEST_F(SceneryTest, TheFrozenTowerTemplateCollapsesItsFrameAndLeavesItStanding) {
    startRun();
    sky::SceneObject& tower = place("Prefab/IceTower", {0, 5000, 0});
    play(0.1);
    Lud* lud = tower.getComponentInChildren<Lud>();
    ASSERT_NE(lud, nullptr);
    Budowla* frame = lud->BudowlaSkr.get();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(lud->Kol.get(), nullptr);
    ASSERT_EQ(frame->Czesci.size(), 3u);
    EXPECT_FALSE(lud->Koniec);
    // Layer 10 breaks the tower on its own here; in the test with the hand-made structure it came
    // second, after layer 12.
    lud->onTriggerEnter(toucher(10, {-120, 5050, 0}));
    ASSERT_TRUE(game.stepUntil([&] { return !lud->object().activeSelf(); }, 3));
    // Compared with the template's own list of places, not with a fixed number, so the test holds
    // when places are added to the prefab.
    EXPECT_EQ(blocks().size(), lud->Poz.size());
    EXPECT_TRUE(frame->object().activeInHierarchy());
    for (const auto& part : frame->Czesci) EXPECT_FALSE(part->isKinematic());
}

TEST_F(SceneryTest, ABoulderIsLetGoOnceAsTheDragonComesNear) {
    Kulka& dragon = startRun({0, 0, 0});
    sky::SceneObject* crest = engine().createObject("Crest");
    crest->transform().setPosition({2000, 3000, 0});
    auto* drop = crest->addComponent<BoulderDrop>();
    drop->Boulder = sky::TemplateRef(engine().loadTemplate("Prefab/Boulder"));
    const auto boulders = [&] {
        int n = 0;
        // Adding the bool counts a stone only while it is active, so switched-off ones do not
        // disturb the number.
        for (Stone* s : engine().findObjectsOfType<Stone>()) n += s->object().activeInHierarchy();
        return n;
    };
    // The crest is at x 2000, so the three stops leave gaps of 1200, 1050 and 500 along x. The
    // boulder goes somewhere between the first two, and the third shows that coming closer drops
    // no second one.
    moveTo(dragon, 800);
    EXPECT_EQ(boulders(), 0);
    moveTo(dragon, 950);
    EXPECT_EQ(boulders(), 1);
    moveTo(dragon, 1500);
    EXPECT_EQ(boulders(), 1);
}

TEST_F(SceneryTest, MineBodiesLetTheDragonThroughWhileTheirTriggersMeetItsBody) {
    sky::SceneObject& armed = place("Prefab/Mina", {0, 3000, 0});
    sky::SceneObject& laid = place("Prefab/GroundMine", {0, 0, 0});
    EXPECT_TRUE(armed.getComponent<Mina>()->KulaArm);
    EXPECT_FALSE(laid.getComponent<Mina>()->KulaArm);
    // The body's layer must ignore the three dragon layers and still meet the ground layers, or
    // the mine would either stop the dragon or fall through the terrain.
    for (int dragon : {10, 11, 12})
        EXPECT_FALSE(sky::Physics::layersCollide(armed.layer(), dragon)) << dragon;
    for (int ground : {8, 17}) EXPECT_TRUE(sky::Physics::layersCollide(armed.layer(), ground)) << ground;
    // Only triggers are asked about layer 11, because the solid body has just been shown to ignore
    // it. Contact with the dragon therefore rests on these colliders alone.
    for (sky::Collider* c : armed.getComponentsInChildren<sky::Collider>())
        if (c->isTrigger()) {
            EXPECT_TRUE(sky::Physics::layersCollide(c->object().layer(), 11));
        }
    for (sky::Collider* c : laid.getComponentsInChildren<sky::Collider>()) {
        EXPECT_TRUE(c->isTrigger()) << "a laid mine has no solid body";
        EXPECT_TRUE(sky::Physics::layersCollide(c->object().layer(), 11));
    }
}

}  // namespace
}  // namespace runtest
