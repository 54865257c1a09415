// Foot soldiers: standing on a slope and walking, the spear thrower's one throw through its attack
// clip, deaths by the dragon's body and the other lethal contacts with payout, combo and corpse,
// freezing, and the quiet removal of soldiers left behind.
#include <cmath>

#include "EnemyFixture.h"
#include "enemies/Kills.h"
#include "enemies/Wlucznia.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"

namespace enemytest {
namespace {

// Fixture for the tests below. Each puts soldiers into the world, steps the game by hand and then
// reads the soldier, master() and the pool. Kills, combo and sounds are running totals, so the
// tests take a value beforehand and compare the difference.
class WrogTest : public EnemyFixture {
protected:
    WrogTest() {
        game.step(10);  // the scene's first terrain piece has joined the world and written its end
        // Soldiers near the end of the newest chunk are taken away quietly, so the end is moved
        // far out of reach. This has to follow the steps above, or the terrain piece would write
        // its own end over it.
        master().PozKoniec = {1e6f, 0, 0};
    }

    // Sums the plays of all four variants, so a test can expect one more crunch without knowing
    // which clip was picked.
    int iceCrunches() {
        int n = 0;
        for (const char* clip : {"Audio/IceChrup1", "Audio/IceChrup2", "Audio/IceChrup3", "Audio/IceChrup4"})
            n += sky::AudioLog::count(clip);
        return n;
    }
    // Looks the corpse up by name and gives null when there is none. A body left over from an
    // earlier death would match too, so tests that kill several soldiers despawn each body before
    // the next.
    sky::SceneObject* corpse() { return game.find("RycerzDeth"); }
};

TEST_F(WrogTest, ASoldierPutOverOrIntoASlopeStandsOnItLeansWithItAndWalksUpIt) {
    // t is the rise per unit of x: tan 20 is about 0.364, so the surface at x 20100 lies about
    // 36.4 above y 0.
    const float degrees = 20, t = std::tan(degrees * 3.14159265f / 180);
    slope(20000, degrees);
    auto surface = [&](float x) { return (x - 20000) * t; };
    // One start is 11 above the surface and the other 6 inside it; both must end up standing on it
    // within a second.
    for (float off : {11.0f, -6.0f}) {
        const float x = 20100;
        Wrog& w = soldier("Rycerz", {x, surface(x) + off, 0});
        play(1);
        const sky::Vec3 p = w.transform().position();
        // A standing soldier's origin is 2 above its feet, which is also why soldiers on level
        // ground are spawned at y 2.
        EXPECT_NEAR(p.y - 2, surface(p.x), 1.5f) << "feet on the ground, spawned " << off << " off it";
        EXPECT_NEAR(w.Angle, degrees, 0.5f);
        EXPECT_NEAR(w.AngleSmoth, degrees, 1);
        w.State(4);
        EXPECT_GE(w.getSpeed(), 120);
        EXPECT_LE(w.getSpeed(), 249);
        play(1);
        const sky::Vec3 q = w.transform().position();
        // The slowest allowed walk is 120 a second, so one second of it clears 100 even after a
        // short start.
        EXPECT_GT(q.x - p.x, 100) << "walks forward";
        EXPECT_NEAR(q.y - 2, surface(q.x), 2) << "and up the slope, on it";
        EXPECT_EQ(w.getKierunek(), 1) << "facing the way it walks";
        pool().despawn(&w.object());
    }
}

TEST_F(WrogTest, TheSpearThrowerWakesAsTheDragonNearsThrowsOneSpearAtItsClipsMomentAndWalksOn) {
    Kulka& dragon = floating({0, 400, 0});
    dragon.Rig->setVelocity({250, 0});
    Wrog& w = soldier("Rycerz", {300, 2, 0});
    // A precondition on the prefab: the detector holds the action that the soldier takes up when
    // it fires, the same 3 that the next wait looks for in StateId.
    ASSERT_EQ(w.WykrSkr->AkcjaState, 3);
    ASSERT_TRUE(until([&] { return w.StateId == 3; }, 2)) << "the detector fires";
    const double woke = now();
    EXPECT_EQ(w.getSpeed(), 0);
    EXPECT_EQ(w.Anim->currentStateName(), "Atack");
    EXPECT_TRUE(w.Trzymak->object().activeSelf());
    ASSERT_TRUE(until([&] { return !engine().findObjectsOfType<Wlucznia>().empty(); }, 1)) << "a spear";
    const auto spears = engine().findObjectsOfType<Wlucznia>();
    // An assert, not an expect, because the first element is read right after it.
    ASSERT_EQ(spears.size(), 1u);
    EXPECT_NEAR(now() - woke, 0.3, 0.03) << "at the throwing moment of the clip";
    const sky::SceneObject& spear = spears[0]->object();
    // The exact comparison works because the wait ends on the first frame that has a spear, before
    // it has flown anywhere. The same goes for the velocity below.
    EXPECT_EQ(spear.transform().position(), w.WluczniaKont->position());
    const sky::Vec2 v = spear.getComponent<sky::Rigidbody>()->velocity();
    // The soldier stands to the right of the dragon, so the throw goes left, hence the factor -1.
    EXPECT_FLOAT_EQ(v.x, w.NabujForceX * -1) << "towards the dragon";
    EXPECT_FLOAT_EQ(v.y, w.NabujForceY);
    EXPECT_FALSE(w.Trzymak->object().activeSelf()) << "the hand is empty";
    ASSERT_TRUE(until([&] { return w.StateId == 4; }, 1));
    EXPECT_NEAR(now() - woke, 0.7, 0.03);
    EXPECT_GE(w.getSpeed(), 120);
    EXPECT_LE(w.getSpeed(), 249);
    // Counted again once the attack is over and the soldier walks, so a second throw later in the
    // clip would show.
    EXPECT_EQ(engine().findObjectsOfType<Wlucznia>().size(), 1u) << "one throw";
}

TEST_F(WrogTest, TheDragonsBodyKillsItWithThePayoutTheComboAndACorpseThrownAway) {
    Kulka& dragon = floating({-400, 30, 0});
    // Fast enough to catch the knight whichever speed his random start gives his run ahead.
    dragon.Rig->setVelocity({600, 0});
    // The corpse is thrown at twice OldVel, so 300 here gives the 600 expected below.
    master().OldVel = 300;
    Wrog& w = soldier("Rycerz", {0, 2, 0});
    w.setEnabled(true);
    const int combo = master().ileKombo, kills = enemykills::total();
    ASSERT_TRUE(until([&] { return !alive(w); }, 3)) << "the body reaches it";
    // w can still be read after the death because the soldier returns to the pool and is not
    // destroyed.
    EXPECT_FALSE(listed(w));
    EXPECT_EQ(master().ileKombo, combo + 1);
    EXPECT_EQ(enemykills::total(), kills + 1);
    EXPECT_EQ(master().KasaAmount, w.Nagroda) << "the money popup";
    EXPECT_EQ(master().PodajMonety, w.IleMamKasy);
    sky::SceneObject* body = corpse();
    ASSERT_NE(body, nullptr);
    const sky::Vec2 v = body->getComponent<sky::Rigidbody>()->velocity();
    // The direction depends on where the body touches the soldier, so only the length of the
    // velocity is compared, and the signs separately.
    EXPECT_NEAR(std::hypot(v.x, v.y), 2 * 300, 1) << "twice the dragon's speed";
    EXPECT_GT(v.x, 0) << "away from the middle of the body";
    EXPECT_GE(v.y, 0);
    // Time for the remaining segments to pass over the same place; none of them may count the kill
    // again.
    play(0.5);
    EXPECT_EQ(master().ileKombo, combo + 1) << "the rest of the body finds it gone";
}

TEST_F(WrogTest, EachLethalContactKillsOnceWithItsCorpseVelocity) {
    // A blast throws the corpse straight along x at 300, fire at 350 on both axes. Both contacts
    // sit 10 to the left, so the throw goes right. Water and lethal ground give no direction and
    // leave the soldier's default of 0.5 and 0.7.
    struct Case {
        int layer;
        const char* tag;
        sky::Vec3 from;  // where the contact sits, from the soldier
        float vx, vy;    // the corpse's velocity
    } cases[] = {
        {Wrog::kBlastLayer, "", {-10, 0, 0}, 300, 0},
        {Wrog::kFireLayer, "", {-10, 0, 0}, 350, 350},
        {Wrog::kWaterLayer, "", {0, 0, 0}, 0.5f, 0.7f},
        {Wrog::kLethalLayer, "", {0, 0, 0}, 0.5f, 0.7f},
    };
    float x = 0;
    for (const Case& c : cases) {
        // The contacts of earlier cases are not removed here, so each soldier stands 1000 further
        // on, out of their reach.
        x += 1000;
        Wrog& w = soldier("Rycerz", {x, 2, 0});
        game.step();
        const int combo = master().ileKombo, kills = enemykills::total();
        // Two in one step: one death, one payout.
        const sky::Vec3 at = w.transform().position() + c.from;
        thing(c.layer, at, c.tag, 4);
        thing(c.layer, at, c.tag, 4);
        game.step();
        EXPECT_FALSE(alive(w)) << c.layer;
        EXPECT_FALSE(listed(w));
        EXPECT_EQ(master().ileKombo, combo + 1) << c.layer;
        EXPECT_EQ(enemykills::total(), kills + 1) << c.layer;
        sky::SceneObject* body = corpse();
        ASSERT_NE(body, nullptr) << c.layer;
        const sky::Vec2 v = body->getComponent<sky::Rigidbody>()->velocity();
        // Away from the contact (the soldier settles a little before it), or the default.
        const float within = c.from.x != 0 ? 2.0f : 0.001f;
        EXPECT_NEAR(v.x, c.vx, within) << c.layer;
        EXPECT_NEAR(v.y, c.vy, within) << c.layer;
        // Water and lethal ground throw the corpse alike, so this flag is what shows that the
        // water case was taken.
        if (c.layer == Wrog::kWaterLayer) {
            EXPECT_TRUE(w.PodWoda);
        }
        // Otherwise corpse() could find this body again in the next case.
        pool().despawn(body);
    }
}

TEST_F(WrogTest, AFrozenSoldierStopsWhereItIsEachFreezingCountsAndItsDeathCrunchesIce) {
    Wrog& w = soldier("Rycerz", {3000, 2, 0});
    sky::SceneObject& look = *w.Anim->object().findChild("Look");
    // Freezing switches off the object that Zabijak points to, and the next life switches it on
    // again. Pointing it at the Look child lets the test watch both.
    w.Zabijak = &look.transform();
    w.State(4);
    play(0.3);
    const int frozen = master().IloscZamrozonych, puffs = sky::AudioLog::count("IceFroz");
    // The tag F turns fire into freezing fire; the same layer with an empty tag kills.
    thing(Wrog::kFireLayer, w.transform().position(), "F", 4);
    game.step();
    ASSERT_TRUE(w.getZamrozony());
    EXPECT_TRUE(alive(w)) << "freezing fire does not kill";
    EXPECT_TRUE(w.Lud->activeSelf()) << "in its block of ice";
    EXPECT_FALSE(w.Anim->enabled());
    EXPECT_FALSE(look.activeSelf()) << "what freezing hides";
    EXPECT_EQ(master().IloscZamrozonych, frozen + 1);
    const float x = w.transform().position().x;
    play(1);
    EXPECT_NEAR(w.transform().position().x, x, 0.5f) << "it keeps its place";
    EXPECT_EQ(w.Rig->velocity(), (sky::Vec2{0, 0}));
    // getSpeed() is the speed the routine asks for, not the body's. It stays above 0 while the
    // body's velocity is held at zero, so standing still has to be checked by position.
    EXPECT_GT(w.getSpeed(), 0) << "its routine goes on";
    thing(Wrog::kFireLayer, w.transform().position(), "F", 4);
    game.step();
    EXPECT_EQ(master().IloscZamrozonych, frozen + 2) << "a second freezing counts again";
    game.step(3);
    EXPECT_EQ(sky::AudioLog::count("IceFroz"), puffs + 2);
    const int crunches = iceCrunches();
    // The crunch is counted with no step in between, so it has to be played within this call.
    w.Zabij();
    EXPECT_EQ(iceCrunches(), crunches + 1);

    // Taken again from the pool it comes back thawed and whole.
    Wrog& again = soldier("Rycerz", {3000, 2, 0});
    // The pool must hand back the very same object, or the checks below would say nothing about
    // what freezing and death left behind.
    EXPECT_EQ(&again, &w);
    EXPECT_FALSE(again.getZamrozony());
    EXPECT_EQ(again.getSpeed(), 0);
    EXPECT_EQ(again.StateId, 0);
    EXPECT_TRUE(again.Trzymak->object().activeSelf());
    EXPECT_FALSE(again.Lud->activeSelf());
    EXPECT_TRUE(again.Anim->enabled());
    EXPECT_TRUE(look.activeSelf()) << "whole again";
    // The throw used when a contact gives no direction is back at its default, so an earlier death
    // cannot shape the next one.
    EXPECT_EQ(again.wektor, (sky::Vec3{0.5f, 0.7f, 0}));
}

TEST_F(WrogTest, ASoldierLeftBehindOrNearTheNewestChunksEndLeavesQuietly) {
    // Far from where the run controller would ask for terrain, which moves the newest chunk's end.
    Kulka& dragon = floating({-99000, 3000, 0});
    // The dragon stands still, which keeps the distances below fixed.
    dragon.Rig->setVelocity({0, 0});
    // With the dragon at -99000 this one is 350 behind, past the limit of 300. The next is 200
    // behind and stays. The third is ahead of the dragon, but only 50 short of the end set at
    // -98850.
    Wrog& behind = soldier("Rycerz", {-99350, 2, 0});
    Wrog& kept = soldier("Rycerz", {-99200, 2, 0});
    Wrog& near = soldier("Rycerz", {-98900, 2, 0});
    master().PozKoniec = {-98850, 0, 0};
    const int combo = master().ileKombo, kills = enemykills::total();
    // A marker no payout would leave: a paying death writes the soldier's reward here.
    master().KasaAmount = -1;
    play(0.6);
    EXPECT_FALSE(alive(behind)) << "more than 300 behind";
    EXPECT_FALSE(alive(near)) << "within 100 of the end";
    EXPECT_FALSE(listed(behind));
    EXPECT_FALSE(listed(near));
    EXPECT_TRUE(alive(kept));
    EXPECT_TRUE(listed(kept));
    EXPECT_EQ(master().ileKombo, combo);
    EXPECT_EQ(master().KasaAmount, -1) << "no payout";
    EXPECT_EQ(enemykills::total(), kills);
    EXPECT_EQ(corpse(), nullptr);
}

TEST_F(WrogTest, WithoutADragonThePursuerHoldsStillAndLooksAgain) {
    Wrog& w = soldier("Pirat1", {-96000, 2, 0});
    ASSERT_EQ(w.WykrSkr->AkcjaState, 6);
    // Started by hand, since there is no dragon whose approach could set off the detector.
    w.State(6);
    play(4);
    EXPECT_EQ(w.getSpeed(), 0);
    EXPECT_TRUE(alive(w));
    // Only 100 behind the soldier, so it is not removed as left behind, and 3000 up, so the body
    // does not touch it.
    Kulka& dragon = floating({-96100, 3000, 0});
    dragon.Rig->setVelocity({0, 0});
    master().OldVel = 200;
    play(3);
    EXPECT_NE(w.getSpeed(), 0) << "with a dragon back it runs again";
}

TEST_F(WrogTest, TheChargerRunsAtOnceWhenADeadKnightLeftItAndTheShieldBearerKeepsPaceWithTheDragon) {
    master().OldVel = 40;  // slow: the charger runs at half its top speed
    // On the left of the view (a charger stops once it is 70 to 80 per cent of the way across).
    const float left = master().Kamera2d->transform().position().x - 250;
    Wrog& spartan = soldier("RycerzSpartan", {left, 2, 0});
    ASSERT_EQ(spartan.WykrSkr->AkcjaState, 7);
    spartan.RunOnStart = true;
    spartan.State(7);
    // Half the top speed plus a random offset from -20 to 19; a top speed of 200 would allow 80 to
    // 119.
    EXPECT_GE(spartan.getSpeed(), spartan.MaxSpeed * 0.5f - 20);
    EXPECT_LE(spartan.getSpeed(), spartan.MaxSpeed * 0.5f + 19);
    pool().despawn(&spartan.object());
    // The next soldier may be this same pooled object. With the flag still set it would skip the
    // opening attack that the following checks wait for.
    EXPECT_FALSE(spartan.RunOnStart) << "the flag lasts one life";

    Wrog& opening = soldier("RycerzSpartan", {left, 2, 0});
    opening.State(7);
    EXPECT_EQ(opening.getSpeed(), 0) << "its opening attack first";
    EXPECT_EQ(opening.Anim->currentStateName(), "Atack");
    // 1.4 seconds and then 0.2 more bracket the end of the opening attack: the charge has to begin
    // between 1.4 and 1.6 seconds.
    play(1.4);
    EXPECT_EQ(opening.getSpeed(), 0);
    play(0.2);
    EXPECT_GT(opening.getSpeed(), 0) << "then the charge";

    master().OldVel = 200;
    Wrog& shield = soldier("Tarczownik", {7400, 2, 0});
    ASSERT_EQ(shield.WykrSkr->AkcjaState, 5);
    shield.State(5);
    ASSERT_TRUE(until([&] { return shield.getSpeed() != 0; }, 1));
    // The shield bearer takes nine tenths of OldVel, here 180.
    EXPECT_FLOAT_EQ(shield.getSpeed(), 200 * 0.9f);
    EXPECT_EQ(shield.getKierunek(), 1);
}

TEST_F(WrogTest, AMissingProjectileOrCorpseIsLoggedOnceAndTheSoldierStillPaysAndCounts) {
    Wrog& w = soldier("Rycerz", {5000, 2, 0});
    // Neither prefab exists, so the spear and the corpse both fail to load.
    w.Nabuj = sky::TemplateRef("Prefab/NoSpearHere");
    w.RycerzDeth = sky::TemplateRef("Prefab/NoCorpseHere");
    w.SKiled.clear();
    w.ChargeA.clear();
    sky::Log::clear();
    // Three calls in a row with the projectile missing, to show that the message is not repeated.
    w.Atak();
    w.AtakLucznik();
    w.Okrzyk();
    EXPECT_TRUE(engine().findObjectsOfType<Wlucznia>().empty()) << "nothing is thrown";
    EXPECT_TRUE(w.Trzymak->object().activeSelf()) << "it keeps what it holds";
    int lines = 0;
    // A line counts only if it names both the prefab and Wrog, so another message about the same
    // missing prefab does not change the count.
    for (const sky::LogLine& l : sky::Log::lines())
        lines += l.text.find("NoSpearHere") != std::string::npos && l.text.find("Wrog") != std::string::npos;
    EXPECT_EQ(lines, 1) << "logged once";
    const int combo = master().ileKombo;
    master().KasaAmount = -1;
    w.Zabij();
    EXPECT_FALSE(alive(w));
    EXPECT_EQ(master().KasaAmount, w.Nagroda) << "it still pays";
    EXPECT_EQ(master().ileKombo, combo + 1) << "and counts";
    EXPECT_EQ(corpse(), nullptr);
    EXPECT_TRUE(sky::Log::contains("NoCorpseHere"));
}

TEST_F(WrogTest, TheBodysContactThrowsTheCorpseFromTheMiddleSegmentOrFromTheDragonWhenTheBodyIsShort) {
    Kulka& dragon = floating({6000, 2000, 0});
    // The origins in the table are recorded once before the loop, so the dragon must not move
    // while the cases run.
    dragon.Rig->setVelocity({0, 0});
    master().OldVel = 100;
    game.step();
    // With more than two segments the throw starts from the third, index 2; with two or none it
    // starts from the dragon itself.
    struct Case {
        size_t segments;
        sky::Vec3 from;  // expected origin of the throw
    } cases[] = {
        {dragon.WagonLista.size(), dragon.WagonLista.size() > 2 ? dragon.WagonLista[2]->transform().position()
                                                                : dragon.transform().position()},
        {2, dragon.transform().position()},
        {0, dragon.transform().position()}};
    float x = 6500;
    for (const Case& c : cases) {
        // The list is only ever shortened, so the cases have to run from the longest body to the
        // shortest.
        dragon.WagonLista.resize(std::min(dragon.WagonLista.size(), c.segments));
        Wrog& w = soldier("Rycerz", {x += 200, 2, 0});
        game.step();
        // Read before the contact, because the throw is worked out from where the soldier stood
        // when it died.
        const sky::Vec3 me = w.transform().position();
        w.onTriggerEnter(thing(Kulka::kSegmentLayer, me));
        ASSERT_FALSE(alive(w)) << c.segments;
        const sky::Vec2 v = corpse()->getComponent<sky::Rigidbody>()->velocity();
        const sky::Vec2 d = (me - c.from).xy();
        const float len = std::hypot(d.x, d.y);
        // The throw has length 200, twice OldVel, along the line from the origin to the soldier.
        // With two segments the soldier at x 6900 is 900 right of the dragon and 1998 below it,
        // about 2191 away, which gives roughly 82 across and 182 up.
        EXPECT_NEAR(v.x, 2 * 100 * d.x / len, 0.5f) << c.segments;
        // The soldier is below the origin, so d.y is negative; the corpse still flies up, hence
        // the absolute value.
        EXPECT_NEAR(v.y, 2 * 100 * std::fabs(d.y) / len, 0.5f) << c.segments;
        pool().despawn(corpse());
    }
}

}  // namespace
}  // namespace enemytest
