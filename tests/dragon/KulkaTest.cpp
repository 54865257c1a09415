// The dragon's motion on a flat field: the finger steers it into and out of the ground, the leap
// grows with the time underground, the speed limits, the oxygen and the body segments.
#include <cmath>
#include <vector>

#include "DragonFixture.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UIWidget.h"
#include "publisher/SystemManager.h"
#include "services/AudioKontener.h"

namespace dragontest {
namespace {

// burrow() leaves the finger held and leap() lifts it, so the two together make one full dive.
// Tests that measure a single effect first take others away: they zero the gravity scale, the lift
// or the minimum speed, make the body kinematic, or call a setter with no physics step in between.
class KulkaTest : public DragonFixture {
protected:
    // Holds the finger from the air until the dragon has burrowed, then `seconds` more.
    void burrow(Kulka& dragon, double seconds) {
        press();
        // ASSERT_TRUE here returns from this helper only; the test that called it goes on with the
        // failure recorded.
        ASSERT_TRUE(until([&] { return dragon.underGroundTemp; }, 3))
            << "the held finger takes it into the ground";
        play(seconds);
    }
    // Lets go underground and returns the highest point of the leap that follows.
    float leap(Kulka& dragon) {
        release();
        EXPECT_TRUE(until([&] { return !dragon.underGroundTemp; }, 6)) << "it comes out again";
        // Tracks the height from the exit until the vertical speed turns negative. The height is
        // updated before the speed is tested, so the last sample counts too; if four seconds pass
        // first, the best height so far is returned.
        float top = at(dragon).y;
        until(
            [&] {
                top = std::max(top, at(dragon).y);
                return v(dragon).y < 0;
            },
            4);
        return top;
    }
};

TEST_F(KulkaTest, TheDragonAndItsSegmentsAreDrawnBetweenPhysicsSteps) {
    Kulka& dragon = spawn();
    EXPECT_TRUE(dragon.transform().interpolates());
    ASSERT_FALSE(dragon.WagonLista.empty());
    for (const auto& segment : dragon.WagonLista)
        EXPECT_TRUE(segment->transform().interpolates()) << segment->object().name();
}

TEST_F(KulkaTest, TheStartedDragonRegistersBuildsItsBodyAndSeatsThePrincess) {
    Kulka& dragon = spawn();
    EXPECT_EQ(Kulka::instance.get(), &dragon);
    ASSERT_EQ(static_cast<int>(dragon.WagonLista.size()), dragon.IleWagonow);
    ASSERT_GE(dragon.WagonLista.size(), 4u);
    // The segments form a chain: the first follows the dragon itself and has Srodek as its
    // rotation target, and each later one follows the segment before it.
    EXPECT_EQ(dragon.WagonLista[0]->target.get(), &dragon.transform());
    EXPECT_EQ(dragon.WagonLista[0]->targetRot.get(), dragon.Srodek.get());
    for (size_t i = 1; i < dragon.WagonLista.size(); ++i) {
        EXPECT_EQ(dragon.WagonLista[i]->id, static_cast<int>(i));
        EXPECT_EQ(dragon.WagonLista[i]->target.get(), &dragon.WagonLista[i - 1]->transform());
    }
    ASSERT_TRUE(dragon.Anim);
    const KulaOgon& seat = *dragon.WagonLista[static_cast<size_t>(dragon.GdzieKsiezniczka)];
    EXPECT_EQ(dragon.Anim->transform().parent(), seat.SiedzDlaKsiezni.get());
    EXPECT_EQ(dragon.myWings->parent(),
              &dragon.WagonLista[static_cast<size_t>(dragon.GdzieWings)]->transform());
    EXPECT_FLOAT_EQ(dragon.RadiousKolSet, 16);
    ASSERT_TRUE(Master::instance->DoSakowania);
    EXPECT_EQ(Master::instance->DoSakowania->name(), "DoSkaowania");
    for (const auto& hurt : dragon.RannySprite)
        EXPECT_FALSE(hurt->activeSelf()) << "hurt sprites wait for a hit";
}

TEST_F(KulkaTest, TheHeldFingerTakesItUnderAndALongerTimeUndergroundThrowsItHigher) {
    // The same dive, held on for longer and longer underground.
    const double held[] = {0.1, 0.4, 0.8};
    std::vector<float> tops;
    for (double seconds : held) {
        Kulka& dragon = spawn();
        EXPECT_EQ(dragon.object().layer(), 12);
        burrow(dragon, seconds);
        EXPECT_TRUE(dragon.underGroundTemp);
        EXPECT_EQ(dragon.object().layer(), 10) << "the finger-down layer passes into the ground";
        EXPECT_GT(dragon.TimeG, 0);
        tops.push_back(leap(dragon));
        EXPECT_EQ(dragon.object().layer(), 12) << "out of the ground it lands on it again";
        // TimeG grows underground and is back at zero after the exit, so one dive's time does not
        // add to the next one's push.
        EXPECT_FLOAT_EQ(dragon.TimeG, 0);
        sky::destroy(&dragon.object());
        game.step();
    }
    EXPECT_GT(tops[0], 20) << "even a short dip throws it out";
    EXPECT_GT(tops[1], tops[0]);
    EXPECT_GT(tops[2], tops[1]);
}

TEST_F(KulkaTest, TheExitImpulseGrowsWithTheTimeUnderground) {
    // A TimeG of exactly 10 still gives nothing. For 20 the impulse of 11 along (300, 400), whose
    // direction is (0.6, 0.8), adds (6.6, 8.8) divided by the mass to the velocity.
    struct Case {
        float timeG, push;  // TimeG at the exit, and the impulse it gives (none before 10)
    } cases[] = {{5, 0}, {10, 0}, {20, 11}, {80, 14}};
    Kulka& dragon = spawn({0, 2000, 0});
    for (const Case& c : cases) {
        const sky::Vec2 before{300, 400};
        dragon.Rig->setVelocity(before);
        // The state is written by hand so that setunderGround(false) sees a change from
        // underground to air. No step runs before the velocity is read, so gravity adds nothing to
        // the difference.
        dragon.underGroundTemp = true;
        dragon.TimeG = c.timeG;
        dragon.setunderGround(false);
        const sky::Vec2 push = v(dragon) - before;
        EXPECT_NEAR(push.length(), c.push / dragon.Rig->mass(), 0.01f) << "TimeG " << c.timeG;
        if (c.push > 0) {
            EXPECT_NEAR(sky::Vec2::dot(push.normalized(), before.normalized()), 1, 1e-4f);
        }
    }
}

TEST_F(KulkaTest, SpeedLimitsDampFastAndRaiseSlowHorizontalSpeedButNeverTheVerticalOne) {
    Kulka& dragon = spawn({0, 3000, 0});
    const float m = dragon.Rig->mass(), dt = 0.02f;
    // The change of vertical speed expected in one step: scaled gravity is an acceleration, while
    // SilaUpGdyWLotcie is a force and so is divided by the mass.
    const float fall =
        (sky::Physics::gravity().y * dragon.Rig->gravityScale() + dragon.SilaUpGdyWLotcie / m) * dt;
    // 600 becomes 600 * 0.99 * 0.999 = 593.4 and 250 becomes 249.75. At 50 the speed is too low
    // for the in-air damping and gains 1; -50 becomes -49, since the raise is signed and not a
    // gain in magnitude.
    struct Case {
        sky::Vec2 from;
        float x;  // x after one step in the air
    } cases[] = {
        {{600, -300}, 600 * 0.99f * 0.999f},  // above MaxSpeedX, and the in-air damping above 150
        {{250, -300}, 250 * 0.999f},          // within the limits: only the in-air damping
        {{50, -300}, 51},                     // below MinSpeedX: raised by one
        {{-50, -300}, -49},                   // raised towards +x whatever the direction
    };
    for (const Case& c : cases) {
        dragon.Rig->setVelocity(c.from);
        game.step();
        EXPECT_NEAR(v(dragon).x, c.x, 0.01f) << c.from.x;
        EXPECT_NEAR(v(dragon).y, c.from.y + fall, 0.01f) << "MaxSpeedY at -200 never damps";
    }
    // Left alone the speed settles inside the limits.
    dragon.Rig->setVelocity({900, 0});
    play(6);
    EXPECT_LT(std::abs(v(dragon).x), 1.1f * dragon.MaxSpeedX);
}

TEST_F(KulkaTest, AStalledDragonWithTheFingerDownIsKickedForwardAndLosesItsVerticalSpeed) {
    Kulka& dragon = spawn({0, 3000, 0});
    press();
    // Without the stall rule x would stay near 5 and y near 250, so the two checks after the step
    // tell the kick apart from ordinary flight: 5 + 20 = 25 before damping.
    dragon.Rig->setVelocity({5, 250});
    game.step();
    // +20 and y 0 from the stall, then this step's downward push and damping.
    EXPECT_GT(v(dragon).x, 20);
    EXPECT_LT(v(dragon).y, 0);
}

TEST_F(KulkaTest, OxygenRunsOutUndergroundAndThenLifeGoesAtFourTenthsASecond) {
    Kulka& dragon = spawn();
    burrow(dragon, 0);
    // Held in place underground from here on.
    dragon.Rig->setBodyType(sky::BodyType::Kinematic);
    // A kinematic body still moves by its velocity, so that is cleared too; MinSpeedX is zeroed
    // because a slow dragon is otherwise sped up towards it.
    dragon.Rig->setVelocity({0, 0});
    dragon.MinSpeedX = 0;
    const double entered = now();
    sky::UISprite* bar = Master::instance->PrelTlen.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->object().activeSelf());
    // The entry fills the oxygen to 2 and it falls by 0.4 a second: half is left after 1 / 0.4 =
    // 2.5 s and none after 2 / 0.4 = 5 s. Only then may life drop.
    until([&] { return bar->object().activeSelf(); }, 5);
    EXPECT_NEAR(now() - entered, 2.5, 0.1) << "the bar shows at half the oxygen";
    EXPECT_LT(dragon.Tlen, 1.01f);
    EXPECT_FLOAT_EQ(run().getLife(), 3) << "no loss yet";
    until([&] { return run().getLife() < 3; }, 5);
    EXPECT_NEAR(now() - entered, 5, 0.1);
    play(1);
    // Accepts 2.49 to 2.61. One second costs 0.4; the 0.05 leaves room for the loss that ended the
    // wait above, taken before this second began.
    EXPECT_NEAR(run().getLife(), 3 - 0.4f - 0.05f, 0.06f);
    EXPECT_TRUE(dragon.underGroundTemp);

    // Coming up gives the oxygen back.
    dragon.Rig->setBodyType(sky::BodyType::Dynamic);
    dragon.Rig->setVelocity({200, 0});
    // The body is dynamic again before the move, and y = 200 is clear of the ground, so one step
    // is enough to notice the exit and refill the oxygen.
    dragon.transform().setPosition({at(dragon).x, 200, 0});
    game.step();
    EXPECT_FALSE(dragon.underGroundTemp);
    EXPECT_FLOAT_EQ(dragon.Tlen, 2);
    EXPECT_FALSE(bar->object().activeSelf());
}

TEST_F(KulkaTest, OneOxygenStepAsksForTheHealthPackageAtMostOnce) {
    engine().createObject("SystemManager")->addComponent<SystemManager>();
    run().StartLife = 2;  // half the starting life is 1: both of the offer's conditions meet there
    // Life starts above the threshold of 1, so the test passes through it: the first losses need
    // not ask, and the later ones must.
    run().ResetLife(1.2f);
    Kulka& dragon = spawn();
    burrow(dragon, 0);
    dragon.Rig->setBodyType(sky::BodyType::Kinematic);
    dragon.Rig->setVelocity({0, 0});
    dragon.MinSpeedX = 0;
    dragon.Tlen = 0.01f;
    auto asked = [] {
        int n = 0;
        for (const sky::LogLine& line : sky::Log::lines())
            n += line.text.find("ShowHealthPackage") != std::string::npos;
        return n;
    };
    int before = asked(), steps = 0, lossSteps = 0;
    // Going from 1.2 to 0.5 at 0.4 a second takes 1.75 s, about 88 steps; the limit of 500 ends
    // the loop should life stop falling.
    while (run().getLife() > 0.5f && steps++ < 500) {
        const float life = run().getLife();
        game.step();
        const int now = asked();
        EXPECT_LE(now - before, 1) << "life " << life;
        before = now;
        lossSteps += run().getLife() < life;
    }
    EXPECT_GT(lossSteps, 4);
    EXPECT_GE(asked(), 4) << "every loss step at a life of 1 or less asks";
}

TEST_F(KulkaTest, ALandingRaisesJestDotykFalseAndAPressRaisesTrue) {
    std::vector<bool> heard;
    sky::EventKey key{this, {}};
    Kulka::JestDotyk.add(key, [&](bool b) { heard.push_back(b); });
    Kulka& dragon = spawn({0, 60, 0});
    ASSERT_TRUE(until([&] { return dragon.NaZiemi; }, 4)) << "released, it lands and runs on the surface";
    press();
    // JestDotyk is static and the handler writes to a local vector, so it must be removed before
    // that vector goes out of scope.
    Kulka::JestDotyk.remove(key);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_FALSE(heard.front());
    EXPECT_TRUE(heard.back());
}

TEST_F(KulkaTest, ADeadDragonIgnoresPressesButAWriteWithTheFingerUpRunsTheRelease) {
    Kulka& dragon = spawn({0, 3000, 0});
    dragon.Zabity = true;
    // The press is refused and TOUCHtemp stays false, yet the release steps still run: the radius
    // becomes 0.9 * 16 = 14.4.
    dragon.setTOUCH(true);
    EXPECT_FALSE(dragon.TOUCHtemp);
    EXPECT_EQ(dragon.object().layer(), 12);
    EXPECT_FLOAT_EQ(dragon.RadiiusKol, 0.9f * dragon.RadiousKolSet) << "the release steps ran";

    dragon.Zabity = false;
    // The finger goes down while the dragon is alive, which is the other half of the rule: with
    // TOUCHtemp true at death, even a release changes nothing and layer 10 stays.
    dragon.setTOUCH(true);
    dragon.Zabity = true;
    dragon.setTOUCH(false);
    EXPECT_TRUE(dragon.TOUCHtemp) << "a dead dragon whose finger was down ignores every write";
    EXPECT_EQ(dragon.object().layer(), 10);
}

TEST_F(KulkaTest, FacingLeftDoesNotChangeTheLook) {
    Kulka& dragon = spawn({0, 3000, 0});
    // Rotations are compared by what they do to a vector, because a quaternion and its negative
    // have different components but turn alike.
    const sky::Vec3 probe{1, 1, 0};
    dragon.setKier(1);
    const sky::Quat head = dragon.Glowa->localRotation();
    const sky::Quat body = dragon.WagonLista[0]->Kontener->localRotation();
    dragon.setKier(-1);
    EXPECT_EQ(dragon.KierT, -1);
    EXPECT_NEAR((dragon.Glowa->localRotation() * probe - head * probe).length(), 0, 1e-4f);
    dragon.setKier(1);
    EXPECT_NEAR((dragon.Glowa->localRotation() * probe - head * probe).length(), 0, 1e-4f);
    EXPECT_NEAR((dragon.WagonLista[0]->Kontener->localRotation() * probe - body * probe).length(), 0, 1e-4f);
}

TEST_F(KulkaTest, ASecondFireBoostEndsBothHoldsFiveSecondsLater) {
    Kulka& dragon = spawn({0, 50000, 0});
    dragon.Rig->setGravityScale(0);
    dragon.SilaUpGdyWLotcie = 0;
    dragon.setBoostOn(true);
    play(5);
    EXPECT_TRUE(dragon.getBoostOn());
    EXPECT_NEAR(v(dragon).x, 400, 1) << "the hold keeps the speed";
    dragon.setBoostOn(true);
    // The checks come 9.9 s and 10.1 s after the first call. The second call's five seconds end
    // between them, and that closes the first hold as well instead of leaving it running.
    play(4.9);
    EXPECT_TRUE(dragon.getBoostOn());
    play(0.2);
    EXPECT_FALSE(dragon.getBoostOn());
    EXPECT_FALSE(dragon.PokonajLawe);
}

TEST_F(KulkaTest, TheNukeKindLosesNoLifeOutOfOxygenButStillRoars) {
    Kulka& dragon = spawn();
    dragon.RodzajSmoka = 2;
    burrow(dragon, 0);
    dragon.Rig->setBodyType(sky::BodyType::Kinematic);
    dragon.Rig->setVelocity({0, 0});
    dragon.MinSpeedX = 0;
    // Gone by the second step at 0.4 a second, so nearly the whole second below is spent without
    // oxygen.
    dragon.Tlen = 0.01f;
    const int roars = sky::AudioLog::count("Audio/Ryk1") + sky::AudioLog::count("Audio/Ryk2") +
                      sky::AudioLog::count("Audio/Ryk3");
    play(1);
    EXPECT_FLOAT_EQ(run().getLife(), 3);
    EXPECT_GT(sky::AudioLog::count("Audio/Ryk1") + sky::AudioLog::count("Audio/Ryk2") +
                  sky::AudioLog::count("Audio/Ryk3"),
              roars);
}

// The sound lists are content: a list shorter than the draws expect plays what it has.
TEST_F(KulkaTest, ShortSoundListsNeverHangOrReadPastTheirEnd) {
    AudioKontener& lists = *AudioKontener::instance;
    struct Case {
        std::vector<std::string> shouts;
        size_t clips;  // of the ice crunch and the landing lists
    } cases[] = {{{}, 0}, {{"Audio/Princess1"}, 1}, {{"Audio/Princess1", "Audio/Princess2"}, 2}};
    Kulka& dragon = spawn({0, 3000, 0});
    for (const Case& c : cases) {
        lists.PrincesArack = c.shouts;
        lists.IceChrup.resize(std::min(lists.IceChrup.size(), c.clips));
        lists.SnowHit.resize(std::min(lists.SnowHit.size(), c.clips));
        // Forty exits, since one lucky draw proves nothing. With no shouts the bound is max(1, 0)
        // = 1, so the index may not pass 0; with one shout it must be 0, and a draw that insisted
        // on a new index would never end.
        for (int i = 0; i < 40; ++i) {
            dragon.underGroundTemp = true;
            dragon.setunderGround(false);
            EXPECT_LT(dragon.LastSoundId, std::max<int>(1, static_cast<int>(c.shouts.size())));
        }
        if (c.shouts.size() == 1) {
            EXPECT_EQ(dragon.LastSoundId, 0);
        }
    }
    game.step(5);
}

TEST_F(KulkaTest, SegmentsFollowInOrderAtTheirSpacing) {
    // Far from where the run controller would ask for terrain; it follows this dragon as in a run.
    Kulka& dragon = spawn({-100000, 200, 0});
    const KulaOgon& first = *dragon.WagonLista[0];
    Master::instance->Player = &dragon.transform();
    Master::instance->PlayerSkr = &dragon;
    dragon.Rig->setGravityScale(0);
    dragon.SilaUpGdyWLotcie = 0;
    dragon.Rig->setVelocity({250, 0});
    play(1.5);
    EXPECT_FLOAT_EQ(first.TimeDamp, Master::instance->SpeeDPlayer * first.offest);
    // Nothing follows the head closer than a body part, nor lags far behind.
    const sky::Transform* ahead = &dragon.transform();
    for (const sky::Ref<KulaOgon>& seg : dragon.WagonLista) {
        const sky::Vec3 a = ahead->position(), b = seg->transform().position();
        EXPECT_LT(b.x, a.x) << "segment " << seg->id << " trails the one ahead";
        const float gap = sky::Vec3::distance(a, b);
        EXPECT_GT(gap, 8) << "segment " << seg->id;
        EXPECT_LT(gap, 40) << "segment " << seg->id;
        EXPECT_NEAR(b.y, a.y, 2);
        ahead = &seg->transform();
    }
}

TEST_F(KulkaTest, ASegmentWithoutItsBodyOrTargetStaysWhereItIs) {
    Kulka& dragon = spawn({0, 3000, 0});
    KulaOgon& last = *dragon.WagonLista.back();
    // The last segment is used because none follows it. The dragon goes on falling, so a segment
    // still in the chain would have moved in the half second.
    sky::destroy(last.getComponent<sky::Rigidbody>());
    game.step();
    const sky::Vec3 here = last.transform().position();
    play(0.5);
    EXPECT_EQ(last.transform().position(), here);
    sky::destroy(&dragon.object());
    play(0.5);  // the others lose their target: nothing reads the destroyed dragon
    EXPECT_FALSE(Kulka::instance);
}

}  // namespace
}  // namespace dragontest
