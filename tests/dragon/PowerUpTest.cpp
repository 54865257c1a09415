// Power-up packages: their flight ahead of the dragon, the pick-up by the body, the nine effects,
// the level-placed chance spawner, the dragon swap and the timed turn back of a dragon form.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DragonFixture.h"
#include "dragon/DragonSwap.h"
#include "dragon/OdliczSmok.h"
#include "dragon/PowerUp.h"
#include "dragon/PowerUpSpamSt.h"
#include "dragon/ZbieraczMonet.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "services/ObiektyManager.h"

namespace dragontest {
namespace {

// Adds helpers to DragonFixture that put a dragon and packages straight into the run's state, so a
// test can bring about a pick-up without waiting for the spawners. flying() makes a dragon the
// run's current one through Player and PlayerSkr, package() lists a package in PowerUpy, touch()
// hands the package one of the dragon's body colliders, and current() tells which dragon the run
// has after a swap. The tests work on the shared Master, so a value that a package reads as it
// starts, such as OldVel, must be set before package() is called.
class PowerUpTest : public DragonFixture {
protected:
    Master& master() { return *Master::instance; }

    // A dragon high in the air that keeps the velocity it is given, known to the run as current.
    Kulka& flying(sky::Vec2 velocity = {0, 0}, sky::Vec3 where = {0, 3000, 0}) {
        Kulka& dragon = spawn(where);
        hold(dragon, velocity);
        master().Player = &dragon.transform();
        master().PlayerSkr = &dragon;
        return dragon;
    }
    void hold(Kulka& dragon, sky::Vec2 velocity) {
        // Gravity, SilaUpGdyWLotcie and the speed limits are neutralised before the velocity is
        // set; otherwise a test speed such as 0 or -120 could be pulled away before it is checked.
        dragon.Rig->setGravityScale(0);
        dragon.SilaUpGdyWLotcie = 0;
        dragon.MinSpeedX = 0;
        dragon.MaxSpeedX = 1e6f;
        dragon.Rig->setVelocity(velocity);
    }
    // A package from the pool at `at`, of `kind`, listed in the run as the spawners list it.
    PowerUp& package(int kind, sky::Vec3 at) {
        sky::SceneObject* o = sky::PoolManager::get("P")->spawn(ObiektyManager::instance->Bonusss(), at);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return void and this helper has to
        // return a reference.
        EXPECT_NE(o, nullptr);
        PowerUp* p = o->getComponent<PowerUp>();
        p->setRodzaj(kind);
        master().PowerUpy.push_back(p);
        return *p;
    }
    // The colliders of the dragon's body segments (layer 11).
    std::vector<sky::Collider*> segmentColliders(Kulka& dragon) {
        // Goes through the children of each wagon and keeps the colliders by the layer of their
        // own object, so other colliders hanging on a segment are left out.
        std::vector<sky::Collider*> out;
        for (const sky::Ref<KulaOgon>& s : dragon.WagonLista)
            for (sky::Collider* c : s->object().getComponentsInChildren<sky::Collider>())
                if (c->object().layer() == Kulka::kSegmentLayer) out.push_back(c);
        return out;
    }
    // The package touched by the dragon's body, once it is armed (its collider on); sounds start
    // playing a frame later.
    void touch(PowerUp& p, Kulka& dragon) {
        // The trigger is called by hand, so the result does not depend on the physics finding an
        // overlap. A failed ASSERT leaves this helper but not the calling test. The closing step
        // runs one frame, which is why callers can check sounds and immediate effects right after
        // it.
        sky::Collider* own = p.getComponent<sky::Collider>();
        ASSERT_TRUE(until([&] { return own->enabled(); }, 5));
        const auto body = segmentColliders(dragon);
        ASSERT_FALSE(body.empty());
        p.onTriggerEnter(*body.front());
        game.step();
    }
    bool listed(const PowerUp& p) {
        for (const sky::Ref<PowerUp>& q : master().PowerUpy)
            if (q.get() == &p) return true;
        return false;
    }
    // May be null while no dragon is registered, so the waits below test the pointer before they
    // read the form.
    Kulka* current() { return dragonswap::currentDragon(); }
};

TEST_F(PowerUpTest, APackageStartsAtTwiceTheDragonsSpeedOrAt100AndEasesToSixTenthsOfIt) {
    // Doubling begins above a speed of 100 in either direction and not at it: 100 and -80 both
    // start at 100, not at 200 or 160, while 101 already gives 202. The sign is dropped, so -300
    // starts at 600 like 300.
    struct Case {
        float speed, start;
    } cases[] = {{50, 100}, {100, 100}, {-80, 100}, {101, 202}, {300, 600}, {-300, 600}};
    for (const Case& c : cases) {
        master().OldVel = c.speed;
        PowerUp& p = package(0, {0, 100000, 0});
        // No frame has run since the package was made, so these are its starting values, before
        // any steering.
        EXPECT_FLOAT_EQ(p.SmothX, c.start) << c.speed;
        EXPECT_FLOAT_EQ(p.SpeedX, std::abs(c.speed));
        p.Usun();
    }
    Kulka& dragon = flying({300, 0});
    master().OldVel = 300;
    // The 400 units of lead keep the package alive for the six seconds. Even at 180 all the way it
    // would cover 1080, so the dragon, covering 1800, ends 1800 - 1480 = 320 past it, short of the
    // 500 at which a package goes. SmothX meanwhile eases from 600 down to 180.
    PowerUp& p = package(0, dragon.transform().position() + sky::Vec3{400, 0, 0});
    play(6);
    EXPECT_FLOAT_EQ(p.SpeedX, 180) << "0.6 of the dragon's speed from the first steering on";
    EXPECT_NEAR(p.SmothX, 180, 5);
}

TEST_F(PowerUpTest, APackageGoesOnceTheDragonIsMoreThan500UnitsPastIt) {
    Kulka& dragon = flying();
    master().OldVel = 0;
    const sky::Vec3 at = dragon.transform().position();
    PowerUp& p = package(3, at + sky::Vec3{-480, 600, 0});
    // The distance has to stay at 480 for the whole second, and a moving package would start at
    // speed 100 even with OldVel at 0. The 600 units of height keep it clear of the dragon's body.
    p.Statyczny = true;
    play(1);
    EXPECT_TRUE(p.object().activeSelf()) << "480 behind stays";
    EXPECT_TRUE(listed(p));
    // 480 and 520 lie on either side of the limit, so the move of 40 units is what decides.
    p.transform().setPosition(at + sky::Vec3{-520, 600, 0});
    play(0.5);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_FALSE(listed(p)) << "out of the run's list, so the timed spawner may place another";
}

TEST_F(PowerUpTest, AFloatingPackageSinksTowardsTheGroundAndRisesWhenBuriedDeep) {
    master().OldVel = 0;
    // Far out along x the package floats over ground at height 0, which PozZiemiY must then
    // report.
    PowerUp& high = package(0, {50000, 300, 0});
    play(1);
    EXPECT_EQ(high.GoraDol, -1) << "300 over the ground";
    EXPECT_NEAR(high.PozZiemiY, 0, 1);
    high.Usun();
    PowerUp& near = package(0, {50000, 30, 0});
    // The direction is set upwards, opposite to what the package at 300 chose, so finding 1
    // afterwards shows that nothing turned it near the ground.
    near.GoraDol = 1;
    near.SpeedY = 0;
    play(0.75);
    EXPECT_EQ(near.GoraDol, 1) << "40 or less above the ground keeps its direction";
    near.Usun();
    PowerUp& deep = package(0, {50000, -200, 0});
    deep.PozZiemiY = 0;
    // Starts out sinking, so the change to 1 has to come from being buried. With PozZiemiY at 0
    // the package counts as 200 deep.
    deep.GoraDol = -1;
    play(0.75);
    EXPECT_TRUE(deep.PodZiemia);
    EXPECT_EQ(deep.GoraDol, 1);
}

TEST_F(PowerUpTest, EachKindGivesItsOwnEffect) {
    Kulka& dragon = flying();
    ZbieraczMonet* collector = dragon.object().getComponentInChildren<ZbieraczMonet>();
    ASSERT_NE(collector, nullptr);
    run().StartLife = 3;

    // Magnet.
    PowerUp& magnet = package(0, dragon.transform().position());
    touch(magnet, dragon);
    game.step();
    EXPECT_FLOAT_EQ(collector->ColliderMy->radius(), 150);
    EXPECT_FALSE(magnet.object().activeSelf()) << "a package goes once it has given its effect";

    // Freeze bomb: its blast with its settings.
    const int ice = sky::AudioLog::count("ExploIce");
    // The sound log keeps counting through the test, so the blast is measured against the count
    // taken before it.
    PowerUp& freeze = package(1, dragon.transform().position());
    touch(freeze, dragon);
    EXPECT_EQ(sky::AudioLog::count("ExploIce"), ice + 1);
    // BTime and BSkala are shared by both bombs: the gold one below overwrites them with 1.2 and
    // 800, so these checks must come before it.
    EXPECT_FLOAT_EQ(master().BTime, 1);
    EXPECT_FLOAT_EQ(master().BSkala, 600);
    sky::SceneObject* frost = game.find("BombaFroz");
    ASSERT_NE(frost, nullptr);
    EXPECT_EQ(frost->layer(), 24);
    EXPECT_EQ(frost->tag(), "F");

    // Healing: one more life, never above the starting life.
    for (float life : {1.0f, 2.5f, 3.0f}) {
        // Life 1 becomes 2, 2.5 stops at 3 instead of 3.5, and 3 stays at 3.
        run().setLife(life);
        PowerUp& heal = package(3, dragon.transform().position());
        touch(heal, dragon);
        EXPECT_FLOAT_EQ(run().getLife(), std::min(3.0f, life + 1)) << life;
    }

    // Gold bomb: loaded in the background, then its blast.
    PowerUp& gold = package(5, dragon.transform().position());
    touch(gold, dragon);
    // touch() runs just one frame after the contact, which is too short for the load to finish;
    // the 0.1 seconds that follow are enough.
    EXPECT_EQ(game.find("BombaGold"), nullptr) << "still loading";
    play(0.1);
    sky::SceneObject* blast = game.find("BombaGold");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->tag(), "G");
    EXPECT_FLOAT_EQ(master().BSkala, 800);
    EXPECT_FLOAT_EQ(master().BTime, 1.2f);

    // Meteor strike: the shower starts in a run.
    master().GameOn = true;
    PowerUp& meteor = package(4, dragon.transform().position());
    touch(meteor, dragon);
    EXPECT_FLOAT_EQ(Camera_T::instance->ZoomInG, 10) << "the shower draws the camera back";
    play(1.5);
    int meteors = 0;
    // The pool's children can include inactive objects, so a meteor counts only while it is
    // active.
    for (const auto& o : master().PoolP->children())
        if (o->name() == "Meteor" && o->activeSelf()) ++meteors;
    EXPECT_EQ(meteors, 15) << "the shower's meteors fall";
    master().GameOn = false;

    // A kind outside the nine only goes.
    PowerUp& stray = package(9, dragon.transform().position());
    touch(stray, dragon);
    game.step();
    EXPECT_FALSE(stray.object().activeSelf());
    EXPECT_EQ(current(), &dragon);
}

TEST_F(PowerUpTest, TheDragonFormsReplaceTheDragonWhereItIsAtThreeTimesItsSpeed) {
    struct Case {
        int kind;
        int form;  // the new dragon's RodzajSmoka
    } cases[] = {{2, 2}, {6, 3}, {7, 4}, {8, 5}};
    for (const Case& c : cases) {
        Kulka& dragon = flying({-120, -40});
        PowerUp& p = package(c.kind, dragon.transform().position());
        touch(p, dragon);
        // touch() has let frames pass, so the velocity is set again to make sure the swap starts
        // from exactly -120 and -40.
        hold(dragon, {-120, -40});
        const sky::Vec3 at = dragon.transform().position();
        // This Ref reads as null once the dragon is destroyed, which a plain pointer could not
        // show. It is used both to notice the swap and to check that the old dragon has gone.
        const sky::Ref<Kulka> old(&dragon);
        ASSERT_TRUE(until([&] { return current() && current() != old.get(); }, 1)) << c.kind;
        Kulka& form = *current();
        EXPECT_EQ(form.RodzajSmoka, c.form);
        EXPECT_TRUE(form.JestemPoerUp) << "its segments grow in";
        // The old dragon may still move between the moment its place is noted and the swap, hence
        // the margin of 15.
        EXPECT_NEAR(form.transform().position().x, at.x, 15);
        EXPECT_NEAR(form.transform().position().y, at.y, 15);
        // The sideways speed loses its sign and the vertical one keeps it: -120 gives 3 * 120 =
        // 360, and -40 gives -120.
        EXPECT_NEAR(v(form).x, 360, 1) << "three times the speed, to the right";
        EXPECT_NEAR(v(form).y, -120, 1);
        EXPECT_EQ(master().Player.get(), &form.transform());
        EXPECT_EQ(Camera_T::instance->target.get(), &form.transform());
        game.step();
        EXPECT_FALSE(old) << "the old dragon is gone";
        // The form has to go before the next case spawns its own dragon, and the step lets the
        // destruction take effect.
        sky::destroy(&form.object());
        game.step();
    }
}

TEST_F(PowerUpTest, AFormPackageTouchedByEverySegmentSwapsOnce) {
    Kulka& dragon = flying();
    PowerUp& p = package(6, dragon.transform().position());
    sky::Collider* own = p.getComponent<sky::Collider>();
    ASSERT_TRUE(until([&] { return own->enabled(); }, 5));
    const auto body = segmentColliders(dragon);
    ASSERT_GT(body.size(), 3u);
    // The swap destroys the old dragon and its segments during the ten frames. Plain pointers
    // would then dangle, while these Refs turn null and are skipped.
    std::vector<sky::Ref<sky::Collider>> touching(body.begin(), body.end());
    for (int frame = 0; frame < 10; ++frame) {
        for (const sky::Ref<sky::Collider>& c : touching)
            if (c) p.onTriggerEnter(*c);
        game.step();
    }
    int forms = 0;
    for (Kulka* k : engine().findObjectsOfType<Kulka>())
        if (!k->destroying() && k->RodzajSmoka == 3) ++forms;
    EXPECT_EQ(forms, 1);
}

TEST_F(PowerUpTest, ATimedFormTurnsBackIntoTheNormalDragonAfterItsTime) {
    Kulka& dragon = flying();
    PowerUp& p = package(7, dragon.transform().position());
    touch(p, dragon);
    ASSERT_TRUE(until([&] { return current() && current()->RodzajSmoka == 4; }, 1));
    Kulka& form = *current();
    OdliczSmok* timer = form.object().getComponent<OdliczSmok>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->JakDlugo, 9);
    // The form starts in this frame and its countdown with it, so both the held velocity and the
    // time mark are taken after it.
    game.step();
    hold(form, {-200, -30});
    const double swapped = now();
    ASSERT_TRUE(until([&] { return current() && current()->RodzajSmoka == 0; }, 12));
    // Nine seconds, then the body shrinks for SpeedPodminay + 0.1 seconds.
    EXPECT_NEAR(now() - swapped, 9 + 1.1, 0.1);
    Kulka& normal = *current();
    // Turning back does not triple the speed as the swap into a form does: -200 and -30 become 200
    // and -30.
    EXPECT_NEAR(v(normal).x, 200, 5) << "right at the old speed, whichever way the form went";
    EXPECT_NEAR(v(normal).y, -30, 5);
    EXPECT_FALSE(normal.JestemPoerUp);
    EXPECT_EQ(master().PlayerSkr.get(), &normal);
}

TEST_F(PowerUpTest, ALongCountdownNeitherOverflowsNorEndsEarly) {
    Kulka& dragon = flying();
    PowerUp& p = package(8, dragon.transform().position());
    touch(p, dragon);
    ASSERT_TRUE(until([&] { return current() && current()->RodzajSmoka == 5; }, 1));
    Kulka& form = *current();
    OdliczSmok* timer = form.object().getComponent<OdliczSmok>();
    ASSERT_NE(timer, nullptr);
    // Even as whole seconds, 1e10 is beyond a 32-bit integer, which ends near 2.1e9.
    timer->JakDlugo = 1e10f;  // before the form starts, which begins the countdown
    game.step();
    hold(form, {100, 0});
    timer->Odliczaj(1e10f);
    // NaN compares false with every number, so a plain range check can let it through.
    timer->Odliczaj(std::numeric_limits<float>::quiet_NaN());
    // Thirty seconds is over three times the ordinary nine, so a countdown cut short would have
    // ended by now.
    play(30);
    EXPECT_EQ(current(), &form);
    EXPECT_EQ(form.RodzajSmoka, 5);
    EXPECT_TRUE(game.logContains("ignores a countdown"));
}

TEST_F(PowerUpTest, APackageDoesNothingWhileTheDragonIsDyingAndIsRemoved) {
    // Kind 0 acts on the dragon itself and kind 6 swaps it after a load, so both ways of giving an
    // effect meet a dying dragon.
    for (int kind : {0, 6}) {
        Kulka& dragon = flying();
        ZbieraczMonet* collector = dragon.object().getComponentInChildren<ZbieraczMonet>();
        dragon.Zabity = true;
        PowerUp& p = package(kind, dragon.transform().position());
        touch(p, dragon);
        play(0.2);
        EXPECT_FALSE(p.object().activeSelf()) << kind;
        EXPECT_FLOAT_EQ(collector->ColliderMy->radius(), ZbieraczMonet::kReach);
        EXPECT_EQ(current(), &dragon) << "no swap";
        // The death can begin while a form loads: the swap is dropped.
        dragon.Zabity = false;
        PowerUp& late = package(6, dragon.transform().position());
        // The dragon is still alive at the contact, so the load begins; Zabity is set one frame
        // later, before the form has arrived.
        touch(late, dragon);
        dragon.Zabity = true;
        play(0.2);
        EXPECT_EQ(current(), &dragon);
        EXPECT_TRUE(game.logContains("died before"));
        sky::destroy(&dragon.object());
        game.step();
    }
}

TEST_F(PowerUpTest, AKindWithoutALookKeepsTheOneShownAndSaysSo) {
    PowerUp& p = package(4, {0, 100000, 0});
    p.setRodzaj(42);
    // The kind is stored although it has no entry in Paczki, so getRodzaj() and the look shown can
    // differ.
    EXPECT_EQ(p.getRodzaj(), 42);
    EXPECT_TRUE(p.Paczki[4]->activeSelf()) << "the look of kind 4 stays";
    EXPECT_TRUE(game.logContains("no look for kind 42"));
    for (int kind = 0; kind < PowerUp::kKinds; ++kind) {
        p.setRodzaj(kind);
        for (int i = 0; i < PowerUp::kKinds; ++i)
            EXPECT_EQ(p.Paczki[static_cast<size_t>(i)]->activeSelf(), i == kind);
    }
}

TEST_F(PowerUpTest, ALevelPlacedSpawnerSpawnsTenLInNinetyOfItsDrawsAndNeverAtLevelZero) {
    DataCR& data = *DataCR::instance;
    // The share is 10 * level / 90: level 3 gives 30/90, level 6 gives 60/90 and level 9 every
    // draw. Kind 0 reads slot 4 and kind 3 reads slot 3. Kind 5 spawns nothing even with slot 4 at
    // 9.
    struct Case {
        int kind, slot, level;
        double share;
    } cases[] = {{0, 4, 0, 0},         {3, 3, 0, 0}, {0, 4, 3, 30.0 / 90},
                 {3, 3, 6, 60.0 / 90}, {0, 4, 9, 1}, {5, 4, 9, 0}};
    for (const Case& c : cases) {
        // Both slots are cleared so that a level from the previous case cannot feed this one.
        data.UgradeItems[3] = data.UgradeItems[4] = 0;
        data.UgradeItems[static_cast<size_t>(c.slot)] = c.level;
        master().PowerUpy.clear();
        constexpr int kDraws = 450;
        for (int i = 0; i < kDraws; ++i) {
            sky::SceneObject* o = engine().createObject("PowerUpSpawner");
            o->transform().setPosition({100000.0f + i, 5000, 0});
            o->addComponent<PowerUpSpamSt>()->Rodzaj = c.kind;
        }
        game.step(3);
        int spawned = 0;
        for (const sky::Ref<PowerUp>& p : master().PowerUpy)
            if (p) {
                ++spawned;
                EXPECT_TRUE(p->Statyczny);
                EXPECT_EQ(p->getRodzaj(), c.kind);
            }
        // At a share of 1/3 the standard deviation over 450 draws is about 0.022, so 0.07 allows
        // roughly three of them.
        EXPECT_NEAR(spawned / double(kDraws), c.share, 0.07) << c.kind << " at level " << c.level;
        // Usun() takes the package out of PowerUpy, so the loop runs over a copy; looping over the
        // list itself would break its iterators.
        for (const sky::Ref<PowerUp>& p : std::vector<sky::Ref<PowerUp>>(master().PowerUpy))
            if (p) p->Usun();
        for (PowerUpSpamSt* s : engine().findObjectsOfType<PowerUpSpamSt>()) sky::destroy(&s->object());
        game.step();
    }
}

TEST_F(PowerUpTest, ASwapWithNoDragonDoesNothingAndFallsBackToTheRunsCurrentDragon) {
    const sky::Template* form = engine().loadTemplate("Prefab/Kulka_3");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dragonswap::swap(*form), nullptr);
    EXPECT_TRUE(game.logContains("no dragon to replace"));

    Kulka& dragon = flying({100, -10});
    // PlayerSkr, set by flying(), still names the dragon, and that is where the swap has to find
    // it.
    Kulka::instance = {};  // registered by no one, as between a swap and the new dragon's start
    const sky::Ref<Kulka> old(&dragon);
    Kulka* swapped = dragonswap::swap(*form);
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(master().PlayerSkr.get(), swapped);
    game.step();
    EXPECT_FALSE(old) << "the run's current dragon was the one replaced";
}

}  // namespace
}  // namespace dragontest
