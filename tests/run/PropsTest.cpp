// Breakable props: rocks knock out a piece, houses throw two pieces of debris that break into
// splinters, boulders end on their second hit or when they stall, carriages lose parts as they are
// hurt, and the touch-swung decoration swings away from what touched it.
#include <algorithm>
#include <cmath>

#include "RunFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "engine/render/Shapes.h"
#include "run/Budowla.h"
#include "run/Bujak.h"
#include "run/Domek.h"
#include "run/Kamien.h"
#include "run/Stone.h"
#include "run/TrigerDragon.h"
#include "services/ObiektyManager.h"

namespace runtest {
namespace {

class PropsTest : public RunFixture {
protected:
    sky::SpawnPool& pool() { return *sky::PoolManager::get("P"); }

    // A trigger of `layer` tagged `tag` at `at`.
    sky::Collider& toucher(int layer, sky::Vec3 at, const char* tag = "") {
        // Layer and tag are what the props choose their reaction by, and the position tells them
        // the side of the touch. Tests hand the collider straight to onTriggerEnter, so it need
        // not overlap the prop.
        sky::SceneObject* o = engine().createObject("Toucher");
        o->setLayer(layer);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* c = o->addComponent<sky::CircleCollider>();
        c->setRadius(5);
        c->setTrigger(true);
        return *c;
    }

    // Expects the whole template path, folder included, and spawns through the pool so that
    // isSpawned can be asked about the result later.
    sky::SceneObject& take(const char* path, sky::Vec3 at) {
        const sky::Template* t = engine().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return *pool().spawn(*t, at);
    }

    // Spawned objects of type T.
    template <class T>
    std::vector<T*> live() {
        // The engine search may also return objects that are not in use from the pool, so those
        // are filtered out before counting.
        std::vector<T*> all = engine().findObjectsOfType<T>();
        std::erase_if(all, [&](T* c) { return !pool().isSpawned(&c->object()); });
        return all;
    }
};

TEST_F(PropsTest, ARockThrowsItsPieceAtTheOldSpeedTimesTheFactorAndBreaksOnce) {
    // The two cases sit on either side of the change of factor: 299 * 2.5 = 747.5, but 300 * 1.8 =
    // 540. A faster dragon therefore gets the smaller factor from exactly 300 on.
    Kulka& dragon = startRun();
    struct Case {
        float oldVel;
        float factor;
    } cases[] = {{299, 2.5f}, {300, 1.8f}};
    // Each case puts its rock 500 units further along, so the rocks and their pieces stay apart.
    float x = 0;
    for (const Case& c : cases) {
        sky::SceneObject& rock = take("Prefab/Rock", {x += 500, 0, 0});
        game.step();
        Kamien& k = *rock.getComponent<Kamien>();
        // Set after the step and just before the hit, so no step comes between writing the speed
        // and using it.
        master().OldVel = c.oldVel;
        // The direction is (0.6, 0.8), so in the first case the piece should leave at about
        // (448.5, 598).
        dragon.Rig->setVelocity({60, 80});  // slower than 80 across: no push back
        const int combo = master().ileKomboD;
        k.onTriggerEnter(toucher(12, {0, 0, 0}));
        EXPECT_EQ(master().ileKomboD, combo + 1);
        EXPECT_FALSE(k.DoWylaczenia->activeSelf());
        EXPECT_FALSE(rock.getComponent<sky::Collider>()->enabled());
        EXPECT_FLOAT_EQ(dragon.Rig->velocity().x, 60) << "not pushed back at 80 or less";
        sky::SceneObject* piece = engine().find("KamienFiz");
        ASSERT_NE(piece, nullptr);
        const sky::Vec2 v = piece->getComponent<sky::Rigidbody>()->velocity();
        EXPECT_NEAR(v.length(), c.oldVel * c.factor, 0.5f) << c.oldVel;
        EXPECT_NEAR(v.x / v.y, 60.0f / 80.0f, 1e-3f) << "along the dragon's flight";
        k.onTriggerEnter(toucher(12, {0, 0, 0}));
        k.onTriggerEnter(toucher(22, {x - 50, 0, 0}));
        EXPECT_EQ(master().ileKomboD, combo + 1) << "a broken rock breaks no more";
        // The piece is looked up by name, so the old one is returned before the next case searches
        // for its own.
        pool().despawn(piece);
        game.step();
    }
}

TEST_F(PropsTest, AHiddenRockIgnoresTheDragonButBreaksForBlastsAndBreakingFireOnly) {
    startRun();
    // On layer 24 the tag decides: "F" leaves a hidden rock whole, "N" and "Player" break it.
    // Layer 22 breaks it without a tag, and layer 10 never does.
    struct Case {
        int layer;
        const char* tag;
        bool breaks;
    } cases[] = {{10, "", false}, {24, "F", false}, {24, "N", true}, {24, "Player", true}, {22, "", true}};
    float x = 0;
    for (const Case& c : cases) {
        sky::SceneObject& rock = take("Prefab/Rock", {x += 500, 0, 0});
        game.step();
        Kamien& k = *rock.getComponent<Kamien>();
        // Switching off the rock's visible part is what makes it count as hidden.
        k.DoWylaczenia->setActive(false);
        sky::Collider& hitter = toucher(c.layer, {x - 30, 0, 0}, c.tag);
        k.onTriggerEnter(hitter);
        // The disabled collider is the sign of a broken rock, so its negation is compared with the
        // expected result.
        EXPECT_EQ(!rock.getComponent<sky::Collider>()->enabled(), c.breaks) << c.layer << " " << c.tag;
    }
}

TEST_F(PropsTest, AGoldBlastOnARockWithNoPieceStillBreaksItAndLogsTheMissingPiece) {
    startRun();
    sky::SceneObject* o = engine().createObject("BareRock");
    o->transform().setPosition({200, 40, 0});
    o->addComponent<sky::CircleCollider>()->setTrigger(true);
    Kamien& k = *o->addComponent<Kamien>();
    // The name is set before the step, where the piece is looked up, so the lookup fails and
    // KamienObj stays null.
    k.NazwaKamienia = "NoSuchPiece";
    game.step();
    EXPECT_EQ(k.KamienObj, nullptr);
    k.onTriggerEnter(toucher(22, {-40, 0, 0}, "G"));
    EXPECT_FALSE(o->getComponent<sky::Collider>()->enabled());
    EXPECT_TRUE(std::any_of(game.log().begin(), game.log().end(), [](const sky::LogLine& l) {
        return l.text.find("NoSuchPiece") != std::string::npos;
    }));
    // The gold blast's coin pack still drops, 20 units above the rock.
    std::vector<sky::Transform*> packs = engine().findObjectsOfType<sky::Transform>();
    // Keeps only the transforms of pooled objects in use whose name contains the coin pack's.
    std::erase_if(packs, [&](sky::Transform* t) {
        return t->object().name().find("Cpack1") == std::string::npos || !pool().isSpawned(&t->object());
    });
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->position().x, 200);
    // The rock lies at y = 40, so 20 units above it is 60.
    EXPECT_EQ(packs[0]->position().y, 60);
}

TEST_F(PropsTest, AHouseThrowsTwoPiecesShowsItsRuinAndIsSmashedOnce) {
    Kulka& dragon = startRun();
    sky::SceneObject* house = &take("Prefab/House", {300, 0, 0});
    Domek& d = *house->getComponent<Domek>();
    sky::SceneObject* look = d.DoWylaczenia.get();
    sky::SceneObject* ruin = d.DoWlaczenia.get();
    ASSERT_TRUE(look && ruin);
    EXPECT_FALSE(ruin->activeSelf());
    game.step();
    // The thrown piece leaves at 1.5 times this velocity: (400, -100) gives (600, -150).
    dragon.Rig->setVelocity({400, -100});
    const int combo = master().ileKomboD;
    d.onTriggerEnter(toucher(12, {0, 0, 0}));
    // The second contact comes from another layer and must find the house already smashed, with no
    // further pieces.
    d.onTriggerEnter(toucher(22, {250, 0, 0}));
    EXPECT_FALSE(look->activeSelf());
    EXPECT_TRUE(ruin->activeSelf());
    EXPECT_FALSE(house->getComponent<sky::Collider>()->enabled());
    EXPECT_EQ(master().ileKomboD, combo) << "this house counts for no combo";
    std::vector<CzesciD*> pieces = live<CzesciD>();
    ASSERT_EQ(pieces.size(), 2u) << "two pieces, and the second contact threw none";
    const sky::Vec2 a = pieces[0]->getComponent<sky::Rigidbody>()->velocity();
    const sky::Vec2 b = pieces[1]->getComponent<sky::Rigidbody>()->velocity();
    // The search promises no order, so the lobbed piece is told apart by its upward speed of
    // exactly 300. The thrown one has -150 and cannot be mistaken for it.
    const sky::Vec2 thrown = std::abs(a.y - 300) < 1e-3f ? b : a;
    const sky::Vec2 lobbed = std::abs(a.y - 300) < 1e-3f ? a : b;
    EXPECT_NEAR(thrown.x, 600, 1e-3f);
    EXPECT_NEAR(thrown.y, -150, 1e-3f);
    // The lobbed piece's sideways speed is drawn from 200 up to, but not including, 500.
    EXPECT_GE(lobbed.x, 200);
    EXPECT_LT(lobbed.x, 500);
    EXPECT_EQ(lobbed.y, 300);
}

TEST_F(PropsTest, TheRegistryHoldsTheFirTreeThatASmashedTreeThrows) {
    ASSERT_NE(ObiektyManager::instance.get(), nullptr);
    const sky::Template* tree = ObiektyManager::instance->ChoinkaP.get();
    ASSERT_NE(tree, nullptr);
    // Spawning shows that the template can be used, and the body on its root is what a throw needs
    // to set a velocity.
    sky::SceneObject* o = pool().spawn(*tree, {0, 500, 0});
    EXPECT_NE(o->getComponent<sky::Rigidbody>(), nullptr);
}

TEST_F(PropsTest, ADebrisPieceShowsOneTintedSpriteAndBreaksIntoSplintersWithinItsTime) {
    startRun();
    // Pure red has no green, so a green of 0 on the shown sprite proves the tint. It is written
    // before the piece is taken, when the look is chosen.
    master().PartDymKol = {1, 0, 0, 1};
    sky::SceneObject& piece = take("Prefab/CZ_dom", {0, 500, 0});
    CzesciD& d = *piece.getComponent<CzesciD>();
    ASSERT_EQ(d.Sprity.size(), 3u);
    int shown = 0;
    for (const auto& s : d.Sprity) {
        if (!s->object().activeSelf()) continue;
        ++shown;
        EXPECT_EQ(s->getColor().g, 0) << "tinted with the smoke colour";
    }
    EXPECT_EQ(shown, 1);
    // The checks fall at 1.05 s and 2.25 s after the spawn, so the piece must break somewhere
    // between them.
    play(1.05);
    EXPECT_TRUE(pool().isSpawned(&piece));
    // Compared as a difference, so sounds logged earlier in the run do not matter.
    const int brr = sky::AudioLog::count("Brr");
    play(1.2);
    EXPECT_FALSE(pool().isSpawned(&piece));
    game.step();
    EXPECT_EQ(sky::AudioLog::count("Brr"), brr + 1);
}

TEST_F(PropsTest, ADebrisPieceTakenAgainIsNotCutShortByItsEarlierTimer) {
    startRun();
    sky::SceneObject& piece = take("Prefab/CZ_dom", {0, 500, 0});
    // The piece is parked at 0.5 s and taken again at once. The check 1.05 s later is 1.55 s after
    // the first take, so an old timer ending before that would show as an early return.
    play(0.5);
    pool().despawn(&piece);
    sky::SceneObject& again = take("Prefab/CZ_dom", {0, 500, 0});
    ASSERT_EQ(&again, &piece) << "the pool hands the same piece back";
    play(1.05);
    EXPECT_TRUE(pool().isSpawned(&again));
}

TEST_F(PropsTest, ABoulderSurvivesItsFirstHitAndThrowsItsFragmentsOnTheSecond) {
    startRun();
    sky::SceneObject& boulder = take("Prefab/Boulder", {0, 3000, 0});
    Stone& s = *boulder.getComponent<Stone>();
    // Without gravity the boulder hangs in the air, so no landing can add a hit of its own.
    boulder.getComponent<sky::Rigidbody>()->setGravityScale(0);
    game.step();
    EXPECT_NE(s.TrigSkr.get(), nullptr);
    // Counts fragments in use by name. The test compares with the count taken before the hits and
    // not with zero.
    const auto shards = [&] {
        const std::vector<sky::Rigidbody*> bodies = live<sky::Rigidbody>();
        return std::count_if(bodies.begin(), bodies.end(),
                             [](sky::Rigidbody* b) { return b->object().name() == "BoulderShard"; });
    };
    const auto before = shards();
    // The hits come from its own smash trigger's hit event.
    s.TrigSkr->HitEvent.raise(true);
    EXPECT_TRUE(pool().isSpawned(&boulder));
    s.TrigSkr->HitEvent.raise(true);
    EXPECT_FALSE(pool().isSpawned(&boulder));
    EXPECT_EQ(shards(), before + 3);
    // Called directly after the boulder has gone back to the pool: a late hit must not throw the
    // three fragments again.
    s.BylHit(true);  // a third hit of the same step
    EXPECT_EQ(shards(), before + 3);
}

TEST_F(PropsTest, AStalledBoulderGoesAtTheHalfSecondCheckAndAMovingOneAtTheEndOfItsLife) {
    startRun();
    sky::SceneObject& slow = take("Prefab/Boulder", {0, 3000, 0});
    // A speed of 3 is under the limit of 5. Gravity is off for both boulders, so falling cannot
    // add speed and hide the stall.
    slow.getComponent<StonePocisk>()->SpeedX = 3;
    slow.getComponent<sky::Rigidbody>()->setGravityScale(0);
    sky::SceneObject& fast = take("Prefab/Boulder", {0, 6000, 0});
    fast.getComponent<sky::Rigidbody>()->setGravityScale(0);
    // The checks fall at 0.45, 0.55, 5.95 and 9.05 s, just around the half-second check and the
    // six to nine seconds of life.
    play(0.45);
    EXPECT_TRUE(pool().isSpawned(&slow));
    play(0.1);
    EXPECT_FALSE(pool().isSpawned(&slow)) << "below 5 at the first check";
    play(5.4);
    EXPECT_TRUE(pool().isSpawned(&fast)) << "lives at least six seconds";
    play(3.1);
    EXPECT_FALSE(pool().isSpawned(&fast)) << "and at most nine";
}

TEST_F(PropsTest, TheDamageLookHidesPartsByTheFractionLeftAndResetsInANewOrder) {
    sky::SceneObject* car = engine().createObject("Car");
    Demage& d = *car->addComponent<Demage>();
    for (int i = 0; i < 4; ++i) d.Czesci.push_back(engine().createObject("Part"));
    const auto hidden = [&] {
        return std::count_if(d.Czesci.begin(), d.Czesci.end(), [](auto& p) { return !p->activeSelf(); });
    };
    // The order of parts is drawn by Resetuj, so damage before the first reset has no parts to
    // pick from.
    d.Uszkodzony(0.1f);
    EXPECT_EQ(hidden(), 0) << "no order drawn yet: nothing named, nothing hidden";
    // The bands are open at their edges: between 0.75 and 0.5 one part goes, between 0.5 and 0.25
    // two, below 0.25 three. A value exactly on an edge hides nothing by itself, and even 0 leaves
    // the fourth part showing.
    struct Case {
        float value;
        long hidden;
    } cases[] = {{0.8f, 0}, {0.75f, 0}, {0.6f, 1}, {0.5f, 0}, {0.3f, 2}, {0.25f, 0}, {0.1f, 3}, {0, 3}};
    for (const Case& c : cases) {
        // Each case starts from a reset, because hidden parts would otherwise carry over into the
        // next count.
        d.Resetuj();
        EXPECT_EQ(hidden(), 0);
        // Sorting a copy checks that the order is a permutation of the four indices without
        // disturbing the order used below.
        std::vector<int> order = d.Kolejnosc;
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
        d.Uszkodzony(c.value);
        EXPECT_EQ(hidden(), c.hidden) << c.value;
        // The hidden parts must be the first ones named by Kolejnosc, not just the right number of
        // them.
        for (long i = 0; i < c.hidden; ++i)
            EXPECT_FALSE(d.Czesci[static_cast<size_t>(d.Kolejnosc[static_cast<size_t>(i)])]->activeSelf());
    }
    // The reset draws a new order for the shorter list. A value of 0.1 asks for three parts, and
    // the missing third must be passed over.
    d.Czesci.resize(2);
    d.Resetuj();
    d.Uszkodzony(0.1f);
    EXPECT_EQ(hidden(), 2) << "two parts: only the two the order names";
}

TEST_F(PropsTest, AStructureFallsOnlyWhenBroken) {
    sky::SceneObject* o = engine().createObject("Ice");
    Budowla& b = *o->addComponent<Budowla>();
    sky::SceneObject* part = engine().createObject("Block");
    auto* body = part->addComponent<sky::Rigidbody>();
    // A kinematic body is not moved by gravity, which keeps the block in place. The step before
    // the break shows that starting alone does not release it.
    body->setKinematic(true);
    b.Czesci.push_back(body);
    game.step();
    EXPECT_TRUE(body->isKinematic());
    b.Rozwalona();
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(PropsTest, ATouchSwungDecorationSwingsAwayFromTheToucherAndIgnoresTouchesMeanwhile) {
    sky::SceneObject* o = engine().createObject("Flag");
    o->transform().setPosition({100, 0, 0});
    o->addComponent<sky::BoxCollider>()->setTrigger(true);
    BujakT& b = *o->addComponent<BujakT>();
    game.step();
    b.onTriggerEnter(toucher(8, {0, 0, 0}));
    EXPECT_FALSE(b.wAnim) << "the ground does not swing it";
    // The toucher at x = 150 is to the right of the flag at 100, which gives direction 1 and a
    // positive angle.
    b.onTriggerEnter(toucher(11, {150, 0, 0}));
    EXPECT_TRUE(b.wAnim);
    EXPECT_EQ(b.Kierunek, 1);
    // This toucher is on the left and would turn the direction to -1 if it were accepted during
    // the swing.
    b.onTriggerEnter(toucher(22, {0, 0, 0}));
    EXPECT_EQ(b.Kierunek, 1) << "a touch while swinging does not restart it";
    play(0.5);
    EXPECT_GT(o->transform().localEulerAngles().z, 1);
    // By now 2.1 s have passed since the touch, and the swing must be over and ready for a new
    // one.
    play(1.6);
    EXPECT_FALSE(b.wAnim);
    EXPECT_TRUE(o->getComponent<sky::Collider>()->enabled());
    // The same left side now counts, so the direction becomes -1.
    b.onTriggerEnter(toucher(24, {0, 0, 0}));
    EXPECT_EQ(b.Kierunek, -1);
}

TEST_F(PropsTest, ASelfSwingingDecorationStaysBetweenItsAngles) {
    sky::SceneObject* o = engine().createObject("Lantern");
    Bujak& b = *o->addComponent<Bujak>();
    b.MinAngle = -20;
    b.MaxAngle = 20;
    b.speed = 0.5f;
    game.step();
    // Both start outside the allowed range on the wrong side, so the first sample replaces them.
    float lo = 90, hi = -90;
    for (int i = 0; i < 180; ++i) {
        game.step();
        float z = o->transform().localEulerAngles().z;
        // Angles above 180 are turned into negative ones, for example 350 into -10, so that both
        // sides of the swing compare on one scale.
        if (z > 180) z -= 360;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    // Half a degree of slack is allowed at each end. The spread of over 15 degrees then rules out
    // a lantern that stays still and would pass the limits anyway.
    EXPECT_GE(lo, -20.5f);
    EXPECT_LE(hi, 20.5f);
    EXPECT_GT(hi - lo, 15) << "it swings";
}

}  // namespace
}  // namespace runtest
