// Vehicle crews: the archers' wagon seats one soldier per seat from its reserve of ten, fires volleys
// seat by seat when the dragon is near, refills emptied seats, loses its crew when it dies, and a
// wagon taken again from the pool comes back with exactly one soldier per seat.
#include <algorithm>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/Armia.h"
#include "enemies/AtakZaloga.h"
#include "enemies/Car_.h"
#include "enemies/Kills.h"
#include "enemies/Kon.h"
#include "enemies/Run_.h"
#include "enemies/Wlucznia.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"

namespace enemytest {
namespace {

// Spawns a crewed wagon, plays game time and reads the seats, the reserve and the sound log to
// check how the crew is seated, fires, dies and is replaced. Every test gets its wagon through
// wagon(), far from x = 0, and plays 1.2 seconds so that the jumping soldiers have settled before
// the main action. seated() remembers who sat where before a death or despawn, while crewCount()
// reads the seats as they are now. Sounds, combo and kills are running totals, so tests compare
// them with a value read beforehand.
class CrewTest : public EnemyFixture {
protected:
    CrewTest() {
        game.step(10);  // the scene's first terrain piece has joined the world
        master().PozKoniec = {1e6f, 0, 0};
    }
    // The runner is looked up, not assumed: a wagon that comes back from the pool may have lost it
    // in an earlier call.
    Armia& wagon(sky::Vec3 at) {
        sky::SceneObject* o = spawnFromPool("Prefab/WozLucz", at);
        // The crew alone: the wagon's runner, once the dragon draws near, would take it out of a view
        // that looks elsewhere and so back to the pool.
        if (Run_* runner = o->getComponentInChildren<Run_>()) engine().destroy(runner);
        return *o->getComponent<Armia>();
    }
    // Index i stays seat i, with null for an empty one. The raw pointers are a snapshot: they
    // still lead to the pooled soldiers once the wagon has cleared its own references.
    static std::vector<Wrog*> seated(const Armia& crew) {
        std::vector<Wrog*> out;
        for (const auto& w : crew.WrogSkr) out.push_back(w.get());
        return out;
    }
    // An emptied seat keeps its slot in WrogSkr with a null reference, so the vector's size would
    // not give the crew's strength.
    static int crewCount(const Armia& crew) {
        int n = 0;
        for (const auto& w : crew.WrogSkr) n += w.get() != nullptr;
        return n;
    }
    // Counts soldiers of any wagon or on foot, and leaves out those back in the pool.
    int soldiersInWorld() { return static_cast<int>(engine().findObjectsOfType<Wrog>().size()); }
};

TEST_F(CrewTest, ASpawnSeatsOneSoldierPerSeatWhoJumpsFromTheCentreToItsSeat) {
    const int whips = sky::AudioLog::count("WhipFast");
    Armia& crew = wagon({-60000, 2, 0});
    ASSERT_EQ(crew.Konterey.size(), 3u);
    EXPECT_EQ(crewCount(crew), 3);
    EXPECT_EQ(crew.iloscZalogiTemp, 7) << "three of the ten are seated";
    for (int i = 0; i < 3; ++i) {
        Wrog& w = *crew.WrogSkr[i];
        EXPECT_EQ(w.ArmiaSkr.get(), &crew);
        EXPECT_EQ(w.IdArm, i);
        EXPECT_EQ(w.transform().parent(), crew.Konterey[i].get());
        EXPECT_TRUE(w.getComponent<sky::Collider>()->isTrigger());
        EXPECT_TRUE(w.Rig->isKinematic());
        EXPECT_FALSE(w.Rig->enabled()) << "its trigger rides on the wagon's body";
        EXPECT_FALSE(w.WykrSkr->object().activeSelf()) << "the crew drives it";
        EXPECT_FALSE(listed(w)) << "not a soldier on foot";
        EXPECT_LT(sky::Vec3::distance(w.transform().position(), crew.Srodek->position()), 3)
            << "it starts at the centre";
    }
    game.step();
    EXPECT_EQ(sky::AudioLog::count("WhipFast"), whips + 3);
    play(1.2);
    for (int i = 0; i < 3; ++i) {
        // The seat is the soldier's parent, so a local position of zero means exactly on the seat,
        // wherever the wagon stands.
        const sky::Vec3 local = crew.WrogSkr[i]->transform().localPosition();
        EXPECT_NEAR(local.x, 0, 0.01f);
        EXPECT_NEAR(local.y, 0, 0.01f) << "settled on its seat";
    }
    // It rides along.
    crew.getComponent<Kon>()->setSpeed(150);
    play(1);
    EXPECT_NEAR(crew.WrogSkr[0]->transform().position().x, crew.Konterey[0]->position().x, 0.5f);
    EXPECT_EQ(crew.WrogSkr[0]->StateId, 0);
    crew.WrogSkr[0]->Usun();
    EXPECT_TRUE(crew.WrogSkr[0]->object().activeInHierarchy()) << "a seated soldier is not removed quietly";
}

TEST_F(CrewTest, NearTheDragonTheCrewFiresSeatBySeatAtMostOnceEveryThreeSeconds) {
    Armia& crew = wagon({-70000, 2, 0});
    play(1.2);
    const std::vector<Wrog*> crewmen = seated(crew);
    AtakZaloga& trigger = *crew.getComponent<AtakZaloga>();
    EXPECT_FALSE(trigger.wAtaku);
    Kulka& dragon = floating({-70600, 3000, 0});  // the wagon 600 ahead of it: too far
    // Without this the dragon could drift and the distances of 600 and then 300 would not hold.
    dragon.Rig->setVelocity({0, 0});
    play(0.5);
    EXPECT_FALSE(trigger.wAtaku);
    dragon.transform().setPosition({-70300, 3000, 0});
    // -1 means no attack seen yet, so only the first frame of each soldier's attack is recorded.
    std::vector<double> attacked(3, -1);
    const double start = now();
    for (int f = 0; f < 30; ++f) {
        game.step();
        for (int i = 0; i < 3; ++i)
            if (attacked[i] < 0 && crewmen[i]->Anim->currentStateName() == "Atack_GdyStoi")
                attacked[i] = now();
    }
    EXPECT_TRUE(trigger.wAtaku);
    // A seat that never attacked fails here or just below: -1 is less than start, and -1 minus a
    // real time is nowhere near 0.1.
    ASSERT_GE(attacked[0], start);
    EXPECT_NEAR(attacked[1] - attacked[0], 0.1, 0.021) << "seat by seat";
    EXPECT_NEAR(attacked[2] - attacked[1], 0.1, 0.021);
    for (Wrog* w : crewmen) EXPECT_FLOAT_EQ(w->NabujForceX, crew.NabujForceX);
    play(0.6);
    // This counts every such object in the world, so three also means that no second volley has
    // begun.
    EXPECT_EQ(engine().findObjectsOfType<Wlucznia>().size(), 3u) << "each shoots at its clip's moment";
    const double volley = attacked[0];
    ASSERT_TRUE(until([&] { return !trigger.wAtaku; }, 4));
    EXPECT_NEAR(now() - volley, 3, 0.15);
    ASSERT_TRUE(until([&] { return trigger.wAtaku; }, 1)) << "the next test orders another";
}

TEST_F(CrewTest, ACryPassesOverAFrozenCrewmanAndABoatKeepsItsCrewUpright) {
    Armia& crew = wagon({-75000, 2, 0});
    play(1.2);
    crew.WrogSkr[1]->setZamrozony(true);
    // A cry may be any of the three clips, so only their sum tells how many soldiers shouted.
    auto cries = [] {
        return sky::AudioLog::count("A_Charge1") + sky::AudioLog::count("A_Charge2") +
               sky::AudioLog::count("A_Charge3");
    };
    const int before = cries();
    crew.Okrzyk();
    play(4);
    EXPECT_EQ(cries(), before + 2) << "the frozen one is silent";

    crew.Ludka = true;
    crew.transform().setRotation(sky::Quat::angleAxis(12, {0, 0, 1}));
    game.step();
    // The seats tilt 12 degrees with the wagon, so the soldiers must be turned back against it to
    // read zero in world angles.
    for (const auto& w : crew.WrogSkr) EXPECT_NEAR(w->transform().eulerAngles().z, 0, 0.01f);
}

TEST_F(CrewTest, AnEmptiedSeatIsRefilledFromTheReserveUntilItRunsOut) {
    Armia& crew = wagon({-80000, 2, 0});
    play(1.2);
    const int combo = master().ileKombo;
    Wrog* first = crew.WrogSkr[1].get();
    first->Zabij();
    // Checked with no step in between: the seat has to be free as soon as Zabij returns.
    EXPECT_EQ(crew.WrogSkr[1].get(), nullptr);
    EXPECT_EQ(master().ileKombo, combo + 1) << "a crewman's death counts as any";
    EXPECT_EQ(first->ArmiaSkr.get(), nullptr);
    play(2);
    EXPECT_EQ(crew.WrogSkr[1].get(), nullptr) << "not before 2.1 seconds";
    // With the 2 seconds already played, the replacement must arrive between 2 and 4.6 seconds
    // after the death.
    ASSERT_TRUE(until([&] { return crew.WrogSkr[1].get() != nullptr; }, 2.6));
    EXPECT_EQ(crew.iloscZalogiTemp, 6);
    // Seven replacements in all, then the seats stay empty.
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 3; ++i)
            if (Wrog* w = crew.WrogSkr[i].get()) w->Zabij();
        // Six soldiers are left in reserve here. Even with one refill per round they are used up
        // in the sixth round and the last one is killed in the seventh, so eight rounds are
        // enough.
        play(5.5);
    }
    EXPECT_EQ(crew.iloscZalogiTemp, 0);
    EXPECT_EQ(crewCount(crew), 0);
    play(6);
    EXPECT_EQ(crewCount(crew), 0);
}

TEST_F(CrewTest, TheWagonsDeathKillsItsCrewEachWithItsPayoutAndNoneComesBack) {
    Armia& crew = wagon({-90000, 2, 0});
    play(1.2);
    const std::vector<Wrog*> crewmen = seated(crew);
    Car_& life = *crew.object().getComponentInChildren<Car_>();
    const int combo = master().ileKombo, kills = enemykills::total();
    // A hit equal to the remaining Life is just enough to kill. The crew must be gone when the
    // call returns, while the wagon itself is checked after one more step.
    life.Dostal({0, 0, 0}, life.Life);
    for (Wrog* w : crewmen) EXPECT_FALSE(w->object().activeInHierarchy());
    EXPECT_EQ(crewCount(crew), 0);
    EXPECT_EQ(master().ileKombo, combo + 3);
    EXPECT_EQ(enemykills::total(), kills + 4) << "three crewmen and the wagon";
    game.step();
    EXPECT_FALSE(crew.object().activeInHierarchy());
    // Six seconds outlast the refill delay, so a replacement ordered before or at the wagon's
    // death would show up.
    play(6);
    EXPECT_EQ(crewCount(crew), 0) << "a wagon back in the pool orders no one";
}

TEST_F(CrewTest, TheDragonsBodyKillsTheSeatedCrewItPassesThrough) {
    Armia& crew = wagon({-85000, 2, 0});
    play(1.2);
    const std::vector<Wrog*> crewmen = seated(crew);
    Kulka& dragon = floating({-85400, crewmen[0]->transform().position().y + 30, 0});
    // The dragon starts 400 behind the wagon and 30 above the first soldier; at 250 it needs about
    // 1.6 seconds to reach it, well within the limit of 3.
    dragon.Rig->setVelocity({250, 0});
    ASSERT_TRUE(until([&] { return crewCount(crew) < 3; }, 3));
    // The wait ends at the first death, so some soldiers may still be seated; only the fallen must
    // have let go of the wagon.
    for (Wrog* w : crewmen)
        if (!w->object().activeInHierarchy()) {
            EXPECT_EQ(w->ArmiaSkr.get(), nullptr);
        }
}

TEST_F(CrewTest, AWagonTakenAgainWithItsCrewSeatedComesBackWithExactlyOneSoldierPerSeat) {
    Armia& crew = wagon({-95000, 2, 0});
    play(1.2);
    const int before = soldiersInWorld();
    EXPECT_EQ(before, 3);
    const std::vector<Wrog*> old = seated(crew);
    pool().despawn(&crew.object());
    EXPECT_EQ(soldiersInWorld(), 0);
    Armia& again = wagon({-94000, 2, 0});
    // The pool hands back the same object, so crew and again are one wagon and only old still
    // tells of the first crew.
    ASSERT_EQ(&again, &crew);
    EXPECT_EQ(crewCount(again), 3);
    EXPECT_EQ(soldiersInWorld(), 3) << "the old crew went back to the pool";
    for (Wrog* w : old) {
        // This local hides the now() function inside the loop.
        const std::vector<Wrog*> now = seated(again);
        const bool reseated = std::find(now.begin(), now.end(), w) != now.end();
        EXPECT_TRUE(reseated || !w->object().activeInHierarchy());
        if (!reseated) {
            EXPECT_EQ(w->ArmiaSkr.get(), nullptr);
        }
    }
    // The reserve starts afresh at ten: ten less three is 7, where a reserve carried over would
    // give 4.
    EXPECT_EQ(again.iloscZalogiTemp, 7);
    play(6);
    EXPECT_EQ(soldiersInWorld(), 3);
}

}  // namespace
}  // namespace enemytest
