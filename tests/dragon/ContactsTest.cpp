// What the dragon meets: sheep it bites, slowing obstacles, birds, the prey sensor's lunge and pull,
// the princess's sword on vehicles, the hurt blink and rescued princes in the saddles.
#include <string>
#include <vector>

#include "DragonFixture.h"
#include "dragon/Ksiaze.h"
#include "dragon/Zbieracz.h"
#include "enemies/Car_.h"
#include "enemies/Ptak.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"
#include "services/AudioKontener.h"

namespace dragontest {
namespace {

// Checks contacts in two ways. Some tests hand a collider straight to the trigger methods of the
// dragon or its prey sensor and read the effect at once; others put things in the way and step the
// game until the engine reports the touch. The helpers supply a dragon that keeps its speed and
// hand-made triggers told apart by layer and tag. Things meant for direct calls to the dragon
// stand at y -500 or lower, far below its height of 3000, so that physics adds no contact of its
// own.
class ContactsTest : public DragonFixture {
protected:
    // A dragon high in the air that keeps the speed it is given.
    Kulka& floating(sky::Vec3 where = {0, 3000, 0}) {
        Kulka& dragon = spawn(where);
        // Gravity and the two settings below would otherwise alter a speed the test has set, and a
        // dragon put at rest would not stay there.
        dragon.Rig->setGravityScale(0);
        dragon.SilaUpGdyWLotcie = 0;
        dragon.MinSpeedX = 0;
        return dragon;
    }
    // A trigger on `layer`: a hand-made sheep, obstacle or bird.
    sky::Collider& thing(int layer, sky::Vec3 at, const std::string& tag = "", float radius = 8) {
        sky::SceneObject* o = engine().createObject("Rzecz");
        o->setLayer(layer);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* c = o->addComponent<sky::CircleCollider>();
        c->setRadius(radius);
        // A trigger reports the overlap without pushing back, so a change of speed comes from the
        // dragon's code and not from a collision.
        c->setTrigger(true);
        return *c;
    }
    // The sensor is a component on a child with trigger methods of its own, which is why its
    // contacts can be tested apart from the dragon's bites.
    Zbieracz& sensor(Kulka& dragon) {
        Zbieracz* z = dragon.object().getComponentInChildren<Zbieracz>();
        EXPECT_NE(z, nullptr) << "the dragon template carries the prey sensor";
        return *z;
    }
};

TEST_F(ContactsTest, ASheepBiteSlowsTheDragonByItsSpeedUnlessTheSheepIsTaggedN) {
    // The factor changes at exactly 600: 599 is still multiplied by 0.8, giving 479.2, while 600
    // is multiplied by 0.75, giving 450. A sheep tagged N is eaten and counted like the others but
    // costs no speed.
    struct Case {
        float vx;
        const char* tag;
        float factor;
    } cases[] = {{300, "", 0.8f},  {599, "", 0.8f}, {600, "", 0.75f},
                 {900, "", 0.75f}, {300, "N", 1},   {700, "N", 1}};
    Kulka& dragon = floating();
    int eaten = Master::instance->ileOwiec;
    for (const Case& c : cases) {
        sky::Collider& sheep = thing(Kulka::kSheepLayer, {0, -500, 0}, c.tag);
        dragon.Rig->setVelocity({c.vx, 40});
        dragon.onTriggerEnter(sheep);
        EXPECT_NEAR(v(dragon).x, c.vx * c.factor, 0.01f) << c.vx << " " << c.tag;
        EXPECT_NEAR(v(dragon).y, 40 * c.factor, 0.01f) << "the whole velocity";
        EXPECT_FALSE(sheep.object().activeSelf()) << "eaten";
        // The expected total is carried through all six cases, so each bite has to count exactly
        // once, whatever its tag.
        EXPECT_EQ(Master::instance->ileOwiec, ++eaten);
        EXPECT_TRUE(dragon.OwcaWMordzie->activeSelf());
    }
}

TEST_F(ContactsTest, AFlyingDragonLungesAtASheepAheadAndShowsItInItsMouthForATenthOfASecond) {
    Kulka& dragon = floating();
    dragon.Rig->setVelocity({250, 0});
    sky::Collider& sheep = thing(Kulka::kSheepLayer, {200, 3000, 0});
    Zbieracz& prey = sensor(dragon);
    const int bleats = sky::AudioLog::count("BloodP");
    // The sensor reaches farther than the mouth, so the sheep becomes the Target while it is still
    // active. The bite follows only when the dragon itself arrives.
    ASSERT_TRUE(until([&] { return prey.Target.get() == &sheep.transform(); }, 1))
        << "the sensor sees it first";
    EXPECT_TRUE(sheep.object().activeSelf()) << "the sensor's contact is not a bite";
    EXPECT_TRUE(dragon.getwAtaku()) << "the attack face";
    ASSERT_TRUE(until([&] { return !sheep.object().activeSelf(); }, 2));
    const double bitten = now();
    EXPECT_TRUE(dragon.OwcaWMordzie->activeSelf());
    ASSERT_TRUE(until([&] { return !dragon.OwcaWMordzie->activeSelf(); }, 1));
    // Time is read between steps, so the measured length can be off by part of a step; the
    // tolerance allows for that.
    EXPECT_NEAR(now() - bitten, 0.1, 0.021);
    EXPECT_FALSE(dragon.getwAtaku());
    EXPECT_EQ(sky::AudioLog::count("BloodP"), bleats + 1);
}

TEST_F(ContactsTest, ASlowingObstacleActsOnlyAboveAnXSpeedOf100) {
    // The limit is strict and signed: 100 is left alone, 101 becomes 80.8, and -300 is not slowed
    // although it is fast, since the x speed itself is compared and not its size.
    struct Case {
        float vx, after;
    } cases[] = {{100, 100}, {50, 50}, {-300, -300}, {101, 80.8f}, {400, 320}};
    Kulka& dragon = floating();
    sky::Collider& obstacle = thing(Kulka::kSlowingLayer, {0, -500, 0});
    for (const Case& c : cases) {
        dragon.Rig->setVelocity({c.vx, 10});
        dragon.onTriggerEnter(obstacle);
        EXPECT_NEAR(v(dragon).x, c.after, 0.01f) << c.vx;
    }
    // Unlike a sheep, the obstacle is not used up by the contact.
    EXPECT_TRUE(obstacle.object().activeSelf());
}

TEST_F(ContactsTest, ABirdTheDragonTouchesGoesBackToThePool) {
    Kulka& dragon = floating();
    sky::SpawnPool& pool = *sky::PoolManager::get("P");
    // The bird has to come from the pool, because the test is about it being given back there and
    // not just hidden.
    sky::SceneObject* bird = pool.spawn(*engine().loadTemplate("Prefab/Ptak"), {0, -500, 0});
    ASSERT_NE(bird, nullptr);
    auto* body = bird->addComponent<sky::CircleCollider>();
    body->setTrigger(true);
    dragon.onTriggerEnter(*body);
    EXPECT_FALSE(pool.isSpawned(bird));
    EXPECT_FALSE(bird->activeSelf());
    game.step(6);
    EXPECT_FALSE(dragon.getwAtaku()) << "the bite ends as a sheep's does";
}

TEST_F(ContactsTest, ThePreySensorLungesOnlyAtSheepAtOrAheadOfTheDragon) {
    // Level with the dragon still counts as ahead, so 0 lunges and -0.5 does not.
    struct Case {
        float dx;  // the sheep's x from the dragon's
        bool lunges;
    } cases[] = {{40, true}, {0, true}, {-0.5f, false}, {-40, false}};
    Kulka& dragon = floating();
    Zbieracz& prey = sensor(dragon);
    for (const Case& c : cases) {
        // Each case starts at rest and without prey. Starting from rest, velocity times mass is
        // exactly the impulse that the lunge gave.
        dragon.Rig->setVelocity({0, 0});
        prey.Target = nullptr;
        const sky::Vec2 here = at(dragon);
        sky::Collider& sheep = thing(Kulka::kSheepLayer, {here.x + c.dx, here.y - 30, 0});
        prey.onTriggerEnter(sheep);
        EXPECT_EQ(prey.Target.get() == &sheep.transform(), c.lunges) << c.dx;
        const sky::Vec2 push = v(dragon) * dragon.Rig->mass();
        if (c.lunges) {
            // The impulse has a size of 80 whatever the distance. For dx 40 the sheep is 50 units
            // away at (40, -30), the direction is (0.8, -0.6) and the push is (64, -48); for dx 0
            // it is (0, -80).
            const sky::Vec2 towards = (sheep.transform().position().xy() - here).normalized();
            EXPECT_NEAR(push.x, 80 * towards.x, 0.01f) << c.dx;
            EXPECT_NEAR(push.y, 80 * towards.y, 0.01f) << c.dx;
        } else {
            EXPECT_EQ(push, (sky::Vec2{0, 0})) << c.dx;
        }
        sky::destroy(&sheep.object());
    }
    // The lunged-at sheep leaving the sensor slows the dragon; another does not.
    sky::Collider& sheep = thing(Kulka::kSheepLayer, {at(dragon).x + 20, 3000, 0});
    prey.onTriggerEnter(sheep);
    sky::Collider& other = thing(Kulka::kSheepLayer, {at(dragon).x + 20, 3000, 0});
    // Set after the lunge, so that its push does not enter the numbers checked below.
    dragon.Rig->setVelocity({200, 100});
    prey.onTriggerExit(other);
    EXPECT_EQ(v(dragon), (sky::Vec2{200, 100}));
    EXPECT_FALSE(dragon.getwAtaku());
    // Both parts lose a tenth: 200 becomes 180 and 100 becomes 90.
    prey.onTriggerExit(sheep);
    EXPECT_NEAR(v(dragon).x, 180, 0.01f);
    EXPECT_NEAR(v(dragon).y, 90, 0.01f);
}

TEST_F(ContactsTest, ThePreySensorPullsTheDragonOntoABirdNoMoreThanTenUnitsBehind) {
    // Ten units behind is the last place that still pulls; 10.5 is too far back.
    struct Case {
        float dx;
        bool pulls;
    } cases[] = {{60, true}, {-10, true}, {-10.5f, false}};
    float x = 0;
    for (const Case& c : cases) {
        // Each case gets a place 20000 units from the last one, out of range of the bird left
        // there.
        Kulka& dragon = floating({x += 20000, 3000, 0});
        Zbieracz& prey = sensor(dragon);
        const sky::Vec2 start = at(dragon);
        sky::Collider& bird = thing(Kulka::kBirdLayer, {start.x + c.dx, start.y + 40, 0});
        prey.onTriggerEnter(bird);
        EXPECT_EQ(prey.Przyciganie, c.pulls) << c.dx;
        game.step(3);
        const float gap = sky::Vec2::distance(at(dragon), bird.transform().position().xy());
        const float before = sky::Vec2::distance(start, bird.transform().position().xy());
        // For dx 60 the bird starts about 72.1 units away, and three steps must bring that under
        // 57.7. For dx -10.5 it starts about 41.4 away and must stay above 39.3, which leaves room
        // for small drift.
        if (c.pulls) {
            EXPECT_LT(gap, before * 0.8f) << c.dx;
        } else {
            EXPECT_GT(gap, before * 0.95f) << c.dx;
        }
        // A bird gone ends the pull.
        bird.object().setActive(false);
        game.step(2);
        EXPECT_FALSE(prey.Przyciganie);
        EXPECT_FALSE(prey.Ptak);
        sky::destroy(&dragon.object());
        game.step();
    }
}

// A stand-in vehicle: a trigger with hit points that the body segments pass through.
class SwordTest : public ContactsTest {
protected:
    Car_& vehicle(sky::Vec3 where) {
        sky::Collider& body = thing(14, where, "", 20);
        Car_& car = *body.object().addComponent<Car_>();
        // Ten points outlast a hit of 3, so a strike shows as lost points.
        car.Life = 10;
        return car;
    }
};

TEST_F(SwordTest, ABodySegmentTouchingAVehicleStartsOneSwordAttackThatHitsItWithTheSwordsPower) {
    // Far from where the run controller would ask for terrain; it follows this dragon as in a run, so
    // that the segments keep up.
    Kulka& dragon = floating({-100000, 3000, 0});
    Master::instance->Player = &dragon.transform();
    Master::instance->PlayerSkr = &dragon;
    dragon.Rig->setVelocity({250, 0});
    // The vehicles are 20 units apart with a radius of 20 each, so they overlap and the body can
    // touch both within one attack. At 250 units a second the dragon covers the 150 units to the
    // first in 0.6 s, well inside the 2 s allowed.
    Car_& car = vehicle({-99850, 3000, 0});
    Car_& second = vehicle({-99830, 3000, 0});
    ASSERT_TRUE(until([&] { return dragon.Atak; }, 2)) << "the body reaches the vehicles";
    const double started = now();
    EXPECT_FLOAT_EQ(dragon.MocMiecza, 3) << "the first sword";
    // Which of the two is struck depends on the contact that came first, so the tests look at
    // either one and then at the sum, 20 - 3 = 17.
    ASSERT_TRUE(until([&] { return car.Life < 10 || second.Life < 10; }, 1));
    EXPECT_NEAR(now() - started, 0.15, 0.021);
    EXPECT_FLOAT_EQ(car.Life + second.Life, 20 - 3) << "one attack for both vehicles";
    // Atak stays set for the whole half second, well past the hit at 0.15 s, and while it is set
    // further touches start no attack.
    ASSERT_TRUE(until([&] { return !dragon.Atak; }, 1));
    EXPECT_NEAR(now() - started, 0.5, 0.021);
    EXPECT_FLOAT_EQ(car.Life + second.Life, 20 - 3) << "segments touching during the attack start none";
    EXPECT_GE(sky::AudioLog::count("U4"), 1);
    EXPECT_GE(sky::AudioLog::count("MonstArgh"), 1);
    // The tail still passing the second vehicle after the attack starts another.
    EXPECT_TRUE(until([&] { return car.Life + second.Life < 20 - 3; }, 1.5));
}

TEST_F(SwordTest, AShortBodyStrikesWithItsLastSegmentAndAVehicleGoneTakesNoHit) {
    Kulka& dragon = floating();
    // With two segments left the strike has to come from the last one; reading farther along the
    // list would run past its end.
    dragon.WagonLista.resize(2);
    Car_& car = vehicle({0, -500, 0});
    // The vehicle is out of the body's reach, so the hit comes from the pointer handed over and
    // not from a touch. The 0.2 s wait is enough, as the hit falls 0.15 s after the start.
    dragon.AtakF(&car);
    play(0.2);
    EXPECT_FLOAT_EQ(car.Life, 10 - dragon.MocMiecza);

    Car_& gone = vehicle({0, -800, 0});
    dragon.AtakF(&gone);
    // Switched off after the attack began but before its hit is due, so the attack has to look at
    // the vehicle again at the moment of striking.
    gone.object().setActive(false);
    const int swings = sky::AudioLog::count("U4");
    play(0.6);
    EXPECT_FLOAT_EQ(gone.Life, 10);
    EXPECT_EQ(sky::AudioLog::count("U4"), swings + 1) << "the swing still sounds";
    EXPECT_FALSE(dragon.Atak);
}

TEST_F(SwordTest, TheShoutPlaysTheOnlyNameOfAOneNameListAndNothingForAnEmptyOne) {
    AudioKontener& lists = *AudioKontener::instance;
    Kulka& dragon = floating();
    Car_& car = vehicle({0, -500, 0});
    lists.PrincesArack = {"Audio/Princess2"};
    // Index 0 is now both the last shout played and the only one in the list, so avoiding a repeat
    // must not silence it or search without end.
    dragon.LastSoundId = 0;
    const int shouts = sky::AudioLog::count("Audio/Princess2");
    dragon.AtakF(&car);
    play(0.6);
    EXPECT_EQ(sky::AudioLog::count("Audio/Princess2"), shouts + 1);
    // An empty list leaves no index to pick. The attack must still run its course and clear Atak,
    // only without a shout.
    lists.PrincesArack.clear();
    dragon.AtakF(&car);
    play(0.6);
    EXPECT_EQ(sky::AudioLog::count("Audio/Princess2"), shouts + 1);
    EXPECT_FALSE(dragon.Atak);
}

TEST_F(ContactsTest, ALifeLossBlinksTheHurtSpritesThreeTimesWithinNineteenHundredthsOfASecond) {
    Kulka& dragon = floating();
    ASSERT_FALSE(dragon.RannySprite.empty());
    const sky::SceneObject& sprite = *dragon.RannySprite.front();
    const int roars = sky::AudioLog::count("HurtArgh");
    // The blink is started by the loss of life itself: the test calls nothing on the dragon.
    run().setLife(run().getLife() - 0.5f);
    const double hurt = now();
    std::vector<double> shows;
    bool was = false;
    double hidden = 0;
    for (int i = 0; i < 20; ++i) {
        const bool shown = sprite.activeSelf();
        // A show is noted only when the sprite goes from hidden to shown, so a blink lasting
        // several steps counts once. Sampling comes before the step, so one that starts at once is
        // caught at time 0.
        if (shown && !was) shows.push_back(now() - hurt);
        // Overwritten at each hiding, so after the loop it holds the time of the last one.
        if (!shown && was) hidden = now() - hurt;
        was = shown;
        game.step();
    }
    EXPECT_EQ(sky::AudioLog::count("HurtArgh"), roars + 1);
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_LT(shows.back(), 0.19);
    EXPECT_NEAR(hidden, 0.19, 0.021) << "all hidden again";
    for (const auto& s : dragon.RannySprite) EXPECT_FALSE(s->activeSelf());
}

TEST_F(ContactsTest, RescuedPrincesTakeTheFreeSaddlesAndAThirdOnlyLogsThatThereIsNoRoom) {
    Kulka& dragon = floating();
    ASSERT_EQ(dragon.Siodelka.size(), 2u) << "the dragon template's saddles";
    for (int i = 0; i < 2; ++i) dragon.KsiazeZlapany();
    for (const sky::Ref<KulaOgon>& saddle : dragon.Siodelka) {
        EXPECT_TRUE(saddle->Zajete);
        Ksiaze* prince = saddle->KsiazeWsiodle.get();
        ASSERT_NE(prince, nullptr);
        // The prince hangs on the saddle's Zaczep at local zero and so moves with that segment.
        // Saddle and prince also point to each other, and both links must agree.
        EXPECT_EQ(prince->transform().parent(), saddle->Zaczep.get());
        EXPECT_EQ(prince->transform().localPosition(), (sky::Vec3{0, 0, 0}));
        EXPECT_EQ(prince->KulaOgon.get(), saddle.get());
        EXPECT_EQ(prince->KulkaSkr.get(), &dragon);
    }
    // Counted before the third call, so a prince that was made but found no saddle would show up
    // as one too many.
    const size_t princes = engine().findObjectsOfType<Ksiaze>().size();
    dragon.KsiazeZlapany();
    EXPECT_TRUE(game.logContains("NieMaWiecejMiejsc"));
    EXPECT_EQ(dragon.zebrKsiazeta.size(), 2u);
    EXPECT_EQ(engine().findObjectsOfType<Ksiaze>().size(), princes) << "no third prince is made";
}

TEST_F(ContactsTest, TheOperationsNoCodeCallsAreReachedByName) {
    Kulka& dragon = floating();
    sky::SceneObject* detector = engine().createObject("WykrywaczMiecz", &dragon.object());
    dragon.WykyrwaczMiecz = detector;
    // sendMessage finds a method by its name at run time, so the compiler does not notice a
    // renamed one. The lookups at the end of the test check that each name is still registered.
    dragon.sendMessage("On_TouchStart");
    EXPECT_TRUE(dragon.Dotyk);
    EXPECT_EQ(dragon.object().layer(), 10);
    dragon.sendMessage("ResetujWykrywacz");
    // The detector goes off for a moment and comes back on the following step, so it is looked at
    // on both sides of a single step.
    play(0.5);
    EXPECT_FALSE(detector->activeSelf()) << "the sword detector blinks off every half second";
    game.step();
    EXPECT_TRUE(detector->activeSelf());
    for (const char* name : {"Fire", "Strzelanie", "On_TouchDown"}) dragon.sendMessage(name);
    for (const char* name : {"Fire", "Strzelanie", "ResetujWykrywacz", "On_TouchStart", "On_TouchDown"})
        EXPECT_NE(dragon.type().method(name), nullptr) << name;
}

}  // namespace
}  // namespace dragontest
