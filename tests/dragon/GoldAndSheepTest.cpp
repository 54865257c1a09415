// Gold nuggets (knocks, arming, the burst into a coin pack that pays) and sheep (fleeing, the slope,
// freezing, lethal zones, being eaten), taken from the pool as the game takes them.
#include <string>

#include "DragonFixture.h"
#include "dragon/Food.h"
#include "dragon/Zloto.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"

namespace dragontest {
namespace {

// Events are staged where possible: a nugget or sheep comes from the pool, a touch or landing is
// handed straight to its handler or a trigger is laid over it, and play() then runs its timers.
// Nuggets sit high up, so no real landing mixes in.
class GoldAndSheepTest : public DragonFixture {
protected:
    // A sheep near PozKoniec goes back to the pool, so the end is out of reach by default; the
    // last test brings it close on purpose.
    GoldAndSheepTest() {
        Master::instance->PozKoniec = {1e6f, 0, 0};  // the newest piece ends far ahead
        Master::instance->OldVel = 0;
    }

    sky::SpawnPool& pool() { return *sky::PoolManager::get("P"); }
    sky::SceneObject* take(const char* path, sky::Vec3 at) {
        const sky::Template* t = engine().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? pool().spawn(*t, at) : nullptr;
    }
    // A trigger of `layer` tagged `tag` at `at`.
    sky::Collider& zone(int layer, sky::Vec3 at, const char* tag = "") {
        sky::SceneObject* o = engine().createObject("Strefa");
        o->setLayer(layer);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* c = o->addComponent<sky::CircleCollider>();
        c->setRadius(30);
        c->setTrigger(true);
        return *c;
    }
    sky::SceneObject& ground() { return *engine().find("Ziemia"); }
    // Calls the nugget's handler directly with a made-up collision, so the landing speed is exact
    // and no physics step is needed. Only the object hit and the relative velocity are filled in.
    void land(Zloto& nugget, float speed) {
        sky::Collision hit;
        hit.object = &ground();
        hit.relativeVelocity = {0, speed};
        nugget.onCollisionEnter(hit);
    }
    // Lies at y = -3000, far below the nuggets, so that physics adds no touches of its own: the
    // tests count only those they pass to onTriggerEnter.
    sky::Collider& bodySegment() { return zone(11, {0, -3000, 0}); }
};

// ---- gold ----

TEST_F(GoldAndSheepTest, ANuggetBurstsOnlyOnAnArmedLandingHardEnoughForItsKnocks) {
    // An untouched nugget needs more than 500, so 500 fails and 501 bursts. After two touches the
    // expected range is above 30 and below 500: 31 and 499 burst, 30 and 500 do not. One touch at
    // 300 gives nothing, and an unarmed nugget stays whole even at 900.
    struct Case {
        int touches;
        bool armed;
        float speed;
        bool bursts;
    } cases[] = {
        {0, true, 499, false}, {0, true, 500, false},  {0, true, 501, true}, {0, false, 900, false},
        {2, true, 30, false},  {2, true, 31, true},    {2, true, 499, true}, {2, true, 500, false},
        {1, true, 300, false}, {2, false, 300, false},
    };
    for (const Case& c : cases) {
        sky::SceneObject* o = take("Prefab/Zloto", {0, 3000, 0});
        ASSERT_NE(o, nullptr);
        Zloto& nugget = *o->getComponent<Zloto>();
        sky::Collider& segment = bodySegment();
        // The touches come before the wait because each one disarms the nugget; 0.52 s is 26
        // steps, just past the half second that arms it again.
        for (int i = 0; i < c.touches; ++i) nugget.onTriggerEnter(segment);
        if (c.armed) play(0.52);
        ASSERT_EQ(nugget.Wybuchaj, c.armed);
        land(nugget, c.speed);
        EXPECT_EQ(nugget.Koniec, c.bursts) << c.touches << " touches, " << c.speed;
        pool().despawn(o);
        game.step();
    }
}

TEST_F(GoldAndSheepTest, ATouchDisarmsTheNuggetForHalfASecondAndTheSeventhBurstsItAnyway) {
    sky::SceneObject* o = take("Prefab/Zloto", {0, 3000, 0});
    Zloto& nugget = *o->getComponent<Zloto>();
    sky::Collider& segment = bodySegment();
    EXPECT_FALSE(nugget.Wybuchaj);
    play(0.52);
    ASSERT_TRUE(nugget.Wybuchaj);
    nugget.onTriggerEnter(segment);
    EXPECT_FALSE(nugget.Wybuchaj) << "disarmed by the touch";
    EXPECT_EQ(nugget.LiczUdezeniea, 1);
    EXPECT_GT(nugget.getComponent<sky::Rigidbody>()->velocity().y, 399) << "knocked up";
    play(0.4);
    EXPECT_FALSE(nugget.Wybuchaj);
    play(0.12);
    EXPECT_TRUE(nugget.Wybuchaj) << "armed again half a second after the touch";
    // Touches two to six, all in the same frame: the nugget has no time to arm again, so the
    // seventh bursts it by count alone and needs no landing.
    for (int i = 0; i < 5; ++i) {
        nugget.onTriggerEnter(segment);
        EXPECT_FALSE(nugget.Koniec) << "touch " << i + 2;
    }
    nugget.onTriggerEnter(segment);
    EXPECT_TRUE(nugget.Koniec) << "the seventh touch";
    nugget.onTriggerEnter(segment);
    land(nugget, 900);  // a burst under way starts no other
}

TEST_F(GoldAndSheepTest, AGroundKnockSoundsAboveAHundredAndAtMostOnceAFifthOfASecond) {
    Zloto& nugget = *take("Prefab/Zloto", {0, 3000, 0})->getComponent<Zloto>();
    auto knocks = [] { return sky::AudioLog::count("Audio/Gold1") + sky::AudioLog::count("Audio/Gold2"); };
    const int before = knocks();
    land(nugget, 100);
    game.step();
    EXPECT_EQ(knocks(), before);
    land(nugget, 120);
    // Same frame as the landing at 120, so this harder one falls inside the fifth of a second and
    // stays silent; one knock is expected for both.
    land(nugget, 300);
    game.step();
    EXPECT_EQ(knocks(), before + 1);
    play(0.22);
    land(nugget, 300);
    game.step();
    EXPECT_EQ(knocks(), before + 2);
}

TEST_F(GoldAndSheepTest, ABurstNuggetGoesAndItsCoinPackPaysTheDragon) {
    Kulka& dragon = hovering({0, 2000, 0});
    sky::SceneObject* o = take("Prefab/Zloto", {150, 2000, 0});
    Zloto& nugget = *o->getComponent<Zloto>();
    const int coins = run().getCoinCollected();
    const int chimes = sky::AudioLog::count("CoinB");
    play(0.52);
    land(nugget, 800);
    ASSERT_TRUE(nugget.Koniec);
    // The burst has two stages: within 0.12 s the nugget is hidden and has chimed but still counts
    // as spawned, and by 0.34 s it has been returned to the pool.
    play(0.12);
    EXPECT_FALSE(nugget.Kont->activeSelf()) << "the nugget is gone from sight";
    EXPECT_EQ(sky::AudioLog::count("CoinB"), chimes + 1);
    EXPECT_TRUE(pool().isSpawned(o));
    play(0.22);
    EXPECT_FALSE(pool().isSpawned(o)) << "back in the pool after the burst";
    ASSERT_TRUE(until([&] { return run().getCoinCollected() >= coins + 8; }, 4)) << "eight coins home in";
    play(1);
    EXPECT_EQ(run().getCoinCollected(), coins + 8) << "each pays once";
    (void)dragon;
}

TEST_F(GoldAndSheepTest, ANuggetLeftFarBehindTheDragonGoesWithoutBursting) {
    Kulka& dragon = hovering({1000, 2000, 0});
    sky::SceneObject* near = take("Prefab/Zloto", {750, 2500, 0});
    sky::SceneObject* far = take("Prefab/Zloto", {650, 2500, 0});
    play(0.15);
    EXPECT_TRUE(pool().isSpawned(near)) << "250 behind";
    EXPECT_FALSE(pool().isSpawned(far)) << "350 behind";
    EXPECT_FALSE(far->getComponent<Zloto>()->Koniec);
    (void)dragon;
}

// ---- sheep ----

TEST_F(GoldAndSheepTest, ASheepGrazesUntilTheDragonComesNearThenRunsAheadLosingSpeedSlowly) {
    Kulka& dragon = hovering({0, 400, 0});
    sky::SceneObject* o = take("Prefab/Owca", {400, 2, 0});
    Food& sheep = *o->getComponent<Food>();
    play(1.2);
    EXPECT_FALSE(sheep.Uciekaj) << "the dragon is 400 behind";
    EXPECT_NEAR(sheep.Rig->velocity().x, 0, 0.01f);
    dragon.Rig->setPosition({210, 400});
    ASSERT_TRUE(until([&] { return sheep.Uciekaj; }, 0.6));
    EXPECT_EQ(sheep.getKier(), 1);
    EXPECT_GE(sheep.SpeedTemp, sheep.Speed - 100);
    EXPECT_LE(sheep.SpeedTemp, sheep.Speed + 49);
    const float speed = sheep.SpeedTemp;
    play(0.05);
    EXPECT_NEAR(sheep.Rig->velocity().x, speed, 0.5f) << "it runs at its speed, the way the dragon goes";
    EXPECT_FLOAT_EQ(sheep.Anim->transform().localEulerAngles().y, 180) << "facing right";
    // Moved far off to show that a flight once begun does not end with distance. The 50 steps that
    // follow hold two half seconds, so 2 comes off the speed.
    dragon.Rig->setPosition({-2000, 400});
    play(1.0);
    EXPECT_NEAR(sheep.SpeedTemp, speed - 2, 0.01f) << "one unit each half second";
    EXPECT_TRUE(sheep.Uciekaj);
}

TEST_F(GoldAndSheepTest, AFleeingSheepStopsAtZeroAndAFrozenOneStandsStillFacingAsItWas) {
    sky::SceneObject* o = take("Prefab/Owca", {400, 2, 0});
    Food& sheep = *o->getComponent<Food>();
    play(0.2);
    sheep.UciekajF();
    // One unit is gone after the first half second, and 1.1 s has room for a second loss, so a
    // speed of exactly 0 shows that it does not go negative.
    sheep.SpeedTemp = 1;
    play(1.1);
    EXPECT_FALSE(sheep.Uciekaj);
    EXPECT_EQ(sheep.SpeedTemp, 0);

    const int cracks = sky::AudioLog::count("IceFroz");
    // Fleeing again before the blast, so that standing still afterwards is the work of the ice and
    // not of a sheep at rest.
    sheep.UciekajF();
    // The freeze bomb's blast, grown as the power-up grows it.
    Master::instance->BTime = 0.3f;
    Master::instance->BSkala = 300;
    sky::SceneObject* blast = take("Prefab/BombaFroz", o->transform().position() + sky::Vec3{-80, 0, 0});
    ASSERT_NE(blast, nullptr);
    ASSERT_TRUE(until([&] { return sheep.getZamrozony(); }, 0.5)) << "the freeze bomb's blast reaches it";
    game.step();
    EXPECT_TRUE(sheep.Ice->activeSelf());
    EXPECT_FALSE(sheep.Anim->enabled());
    EXPECT_EQ(sky::AudioLog::count("IceFroz"), cracks + 1);
    play(0.1);
    EXPECT_NEAR(sheep.Rig->velocity().x, 0, 0.01f) << "fleeing, but frozen";
    sheep.setKier(-1);
    EXPECT_FLOAT_EQ(sheep.Anim->transform().localEulerAngles().y, 180) << "a frozen sheep does not turn";

    sky::SceneObject* warm = take("Prefab/Owca", {800, 2, 0});
    zone(24, warm->transform().position(), "Player");
    game.step(2);
    EXPECT_FALSE(warm->getComponent<Food>()->getZamrozony()) << "plain fire does not freeze";
}

TEST_F(GoldAndSheepTest, ASheepTakesTheSlopeAndKeepsItWhereTheRaysMissGround) {
    sky::SceneObject* slope = engine().createObject("Stok");
    slope->setLayer(8);
    slope->transform().setPosition({2000, 0, 0});
    slope->transform().setEulerAngles({0, 0, 20});
    slope->addComponent<sky::BoxCollider>()->setSize({400, 20});
    // The box is 20 thick and tilted by 20 degrees, so its top at x = 2000 is 10 / cos 20 = 10.6
    // high, and y = 12 sets the sheep just above it.
    sky::SceneObject* o = take("Prefab/Owca", {2000, 12, 0});
    Food& sheep = *o->getComponent<Food>();
    play(0.15);
    EXPECT_NEAR(sheep.Angle, 20, 1);
    // GroundCheck is called directly from a spot with no ground in reach; the old angle of 20 must
    // stay instead of dropping to 0.
    o->transform().setPosition({5000, 3000, 0});
    sheep.GroundCheck();
    EXPECT_NEAR(sheep.Angle, 20, 1) << "no ground under it";
}

TEST_F(GoldAndSheepTest, ASheepInALethalZoneBurstsAndOneEatenGoesBackToThePool) {
    sky::SceneObject* doomed = take("Prefab/Owca", {400, 2, 0});
    // Taken with the sheep still counted: its return takes one off and the burst adds one, so the
    // same number is expected.
    const int bursts = pool().spawnedCount();
    zone(30, doomed->transform().position());
    game.step(2);
    EXPECT_FALSE(pool().isSpawned(doomed));
    EXPECT_EQ(Master::instance->PartSpeed, 500);
    EXPECT_EQ(pool().spawnedCount(), bursts) << "the sheep went, its burst came";

    Kulka& dragon = hovering({0, 3000, 0});
    sky::SceneObject* meal = take("Prefab/Owca", {800, 2, 0});
    const int eaten = Master::instance->ileOwiec;
    const int bleats = sky::AudioLog::count("BloodP");
    dragon.onTriggerEnter(*meal->getComponent<sky::CircleCollider>());
    game.step();
    EXPECT_FALSE(pool().isSpawned(meal)) << "eaten sheep are not kept by the pool";
    EXPECT_EQ(Master::instance->ileOwiec, eaten + 1);
    EXPECT_EQ(sky::AudioLog::count("BloodP"), bleats + 1);
    EXPECT_TRUE(dragon.OwcaWMordzie->activeSelf());
}

TEST_F(GoldAndSheepTest, ASheepNearTheNewestPiecesEndOrFarBehindTheDragonGoes) {
    // Only 50 ahead of the sheep at x = 400. No dragon is spawned yet, so none is needed for this
    // rule to remove it.
    Master::instance->PozKoniec = {450, 0, 0};
    sky::SceneObject* o = take("Prefab/Owca", {400, 2, 0});
    play(0.15);
    EXPECT_FALSE(pool().isSpawned(o)) << "no dragon, but the end is near";
    // Put far away again, or the second sheep could go because of the end and not because it is
    // 350 behind the dragon.
    Master::instance->PozKoniec = {1e6f, 0, 0};
    hovering({1000, 3000, 0});
    sky::SceneObject* behind = take("Prefab/Owca", {650, 2, 0});
    play(0.15);
    EXPECT_FALSE(pool().isSpawned(behind));
}

}  // namespace
}  // namespace dragontest
