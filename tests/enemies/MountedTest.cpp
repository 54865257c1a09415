// Mounted enemies: the horse body's speed, running sound and slope, and the hit points: the sword
// bite, fire and blasts, the health bar, the knock-back, freezing, the deaths and their payout, the
// events, and the boss counters that end the boss fight.
#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/Car_.h"
#include "enemies/Kills.h"
#include "enemies/Kon.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UIWidget.h"
#include "run/Prel.h"

// What a blast that answers the message "Dostal" hears (a rolling stone's smash trigger does).
class BlastEar : public sky::Component {
public:
    int told = 0;
    void Dostal() { ++told; }
};
SKY_COMPONENT(BlastEar) {
    t.method("Dostal", &BlastEar::Dostal);
}

namespace enemytest {
namespace {

class MountedTest : public EnemyFixture {
protected:
    MountedTest() {
        game.step(10);  // the scene's first terrain piece has joined the world
        master().PozKoniec = {1e6f, 0, 0};
    }

    // A mounted enemy from the pool, its hit points given, its events recorded.
    Car_& mounted(const char* name, sky::Vec3 at, float life = 10) {
        sky::SceneObject* o = spawnFromPool(std::string("Prefab/") + name, at);
        Car_* c = o->getComponentInChildren<Car_>();
        c->LifeSetup = c->Life = life;
        c->KillEvent.add(sky::EventKey{this, {1}}, [this](bool b) { kills.push_back(b); });
        c->MegaBossKill.add(sky::EventKey{this, {2}}, [this](bool b) { megaKills.push_back(b); });
        c->Frozen.add(sky::EventKey{this, {3}}, [this](bool b) { frozen.push_back(b); });
        return *c;
    }
    static Kon& horse(Car_& c) { return *c.KonSkr; }
    static bool barShown(Car_& c) { return c.PrelSkr->object().activeSelf(); }
    static bool alive(Car_& c) { return c.transform().parent()->object().activeInHierarchy(); }
    int puffs() { return sky::AudioLog::count("Exp"); }

    std::vector<bool> kills, megaKills, frozen;
};

TEST_F(MountedTest, TheHorseEasesToItsSpeedAndSwitchesItsSoundAndClipByIt) {
    Car_& c = mounted("KonRyc1", {-50000, 2, 0});
    Kon& h = horse(c);
    play(0.5);
    EXPECT_EQ(c.getComponent<sky::Collider>() != nullptr, true);
    h.setSpeed(200);
    play(0.1);
    const float early = h.Rig->velocity().x;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 200) << "eased, not at once";
    play(1.5);
    EXPECT_NEAR(h.Rig->velocity().x, 200, 2);

    // The running sound and the clip's speed, on a horse made by hand.
    sky::SceneObject* o = engine().createObject("Kon");
    auto* source = o->addComponent<sky::AudioSource>();
    auto* anim = o->addComponent<sky::Animator>();
    Kon* k = o->addComponent<Kon>();
    k->KonAudio = source;
    k->Anim = anim;
    k->ChangeSpeedAnim = true;
    struct Case {
        float speed;
        bool soundOn;
        float clip;
    } cases[] = {{400, true, 2}, {-50, true, 1}, {0, false, 1}, {-50, false, 1}, {100, true, 0.5f}};
    for (const Case& cs : cases) {
        k->setSpeed(cs.speed);
        EXPECT_EQ(source->enabled(), cs.soundOn) << cs.speed;
        EXPECT_FLOAT_EQ(anim->getSpeed(), cs.clip) << cs.speed;
    }
    k->setKonGround(false);
    EXPECT_TRUE(source->mute);
    k->setKonGround(true);
    EXPECT_FALSE(source->mute);
}

TEST_F(MountedTest, OnScreenTheHorseLeansWithTheSlopeOffScreenItKeepsItsAngle) {
    const sky::Camera& cam = *master().Kamera2d;
    const float x0 = cam.transform().position().x;
    const float yView = cam.transform().position().y;
    slope(x0, 15);
    // Over the slope in view: its surface at x0 + 50 lies 50 tan 15 above y 0.
    Car_& seen = mounted("KonRyc1", {x0 + 50, 50 * std::tan(15 * 3.14159265f / 180) + 2, 0});
    Car_& unseen = mounted("KonRyc1", {x0 + 60000, 2, 0});
    (void)yView;
    play(1.5);
    ASSERT_TRUE(horse(seen).SprajtRend->isVisible());
    EXPECT_NEAR(horse(seen).Angle1, 15, 0.5f);
    EXPECT_NEAR(horse(seen).AngleSmoth1, 15, 1);
    EXPECT_TRUE(horse(seen).getKonGround());
    EXPECT_FALSE(horse(unseen).SprajtRend->isVisible());
    EXPECT_EQ(horse(unseen).AngleSmoth1, 0);
    EXPECT_FALSE(horse(unseen).getKonGround()) << "never looked";
}

TEST_F(MountedTest, TheSwordBiteCutsItShowsItsBarAndKnocksItForwardAndUp) {
    Kulka& dragon = floating({-100400, 40, 0});
    dragon.Rig->setVelocity({250, 0});
    master().OldVel = 100;
    Car_& c = mounted("KonRyc1", {-100000, 2, 0}, 20);
    ASSERT_FALSE(barShown(c));
    ASSERT_TRUE(until([&] { return c.Life < 20; }, 3)) << "the body reaches it and the sword bites";
    EXPECT_FLOAT_EQ(c.Life, 20 - dragon.MocMiecza);
    EXPECT_TRUE(barShown(c));
    EXPECT_NEAR(c.PrelSkr->FillSprite->fillAmount, (20 - dragon.MocMiecza) / 20, 1e-4);
    EXPECT_EQ(kills, (std::vector<bool>{false}));
    EXPECT_TRUE(horse(c).Stop) << "the horse stops steering";
    game.step(2);
    const sky::Vec2 v = horse(c).Rig->velocity();
    EXPECT_NEAR(v.x, 2 * 100 + 10 * dragon.MocMiecza, 15) << "knocked forward";
    EXPECT_FALSE(c.getComponent<sky::Collider>()->enabled()) << "no contact while knocked back";
    play(0.9);
    EXPECT_FALSE(horse(c).Stop);
    EXPECT_TRUE(c.getComponent<sky::Collider>()->enabled());
}

TEST_F(MountedTest, ItDiesWhenItsHitPointsRunOutAndPaysOnceAFrameBeforeItGoesBackToThePool) {
    Car_& c = mounted("KonRyc1", {-60000, 2, 0}, 10);
    master().WrogNaKoniu.push_back(c.transform().parent());
    const int combo = master().ileKombo, killed = enemykills::total();
    const int before = puffs();
    c.Dostal({0, 0, 0}, 4);
    EXPECT_FLOAT_EQ(c.Life, 6);
    c.Dostal({0, 0, 0}, 6);  // exactly to 0: a kill, and no KillEvent(false) for it
    EXPECT_EQ(kills, (std::vector<bool>{false, true}));
    EXPECT_TRUE(c.zabity);
    EXPECT_EQ(master().KasaAmount, c.Nagroda);
    EXPECT_EQ(enemykills::total(), killed + 1);
    EXPECT_TRUE(alive(c)) << "still there this frame";
    c.Dostal({0, 0, 0}, 3);  // a late hit: it puffs, but no second death or event
    EXPECT_FLOAT_EQ(c.Life, -3);
    game.step();
    EXPECT_EQ(puffs(), before + 3) << "every hit sounds";
    EXPECT_FALSE(alive(c));
    EXPECT_TRUE(master().WrogNaKoniu.empty());
    EXPECT_EQ(kills.size(), 2u);
    EXPECT_EQ(enemykills::total(), killed + 1);
    EXPECT_EQ(master().ileKombo, combo) << "a mounted enemy is no kill-combo kill";

    // Taken again it is whole, its bar hidden.
    Car_& again = mounted("KonRyc1", {-60000, 2, 0}, 10);
    EXPECT_EQ(&again, &c);
    EXPECT_FALSE(again.zabity);
    EXPECT_FALSE(barShown(again));
}

TEST_F(MountedTest, EachHitKeepsTheBarUpTenSecondsMoreAndAReusedEnemysBarHidesAgain) {
    Car_& c = mounted("KonRyc1", {-60000, 2, 0}, 100);
    for (int i = 0; i < 3; ++i) {
        c.Dostal({0, 0, 0}, 1);
        play(0.3);
    }
    play(28);
    EXPECT_TRUE(barShown(c)) << "three hits: about 30 seconds";
    play(2.5);
    EXPECT_FALSE(barShown(c));

    // Despawned with its countdown running, it starts the next life with a clean count.
    c.Dostal({0, 0, 0}, 1);
    play(1);
    pool().despawn(&c.transform().parent()->object());
    Car_& again = mounted("KonRyc1", {-60000, 2, 0}, 100);
    ASSERT_EQ(&again, &c);
    EXPECT_EQ(again.LiczbaDoWylPrel, 0);
    again.Dostal({0, 0, 0}, 1);
    play(10.5);
    EXPECT_FALSE(barShown(again)) << "it hides after its ten seconds";
}

TEST_F(MountedTest, FireBlastsAndLethalGroundHitByTheirRules) {
    Car_& c = mounted("KonSlon", {-70000, 2, 0}, 100);
    ASSERT_TRUE(c.CanBeFreez);
    const sky::Vec3 at = c.transform().position();
    auto contact = [&](int layer, const std::string& tag, const std::string& name = "Ogien") {
        c.onTriggerEnter(thing(layer, at, tag, 4, name));
    };
    auto settle = [&] {  // the knock-back ends
        play(1);
    };

    contact(24, "Player", "7");  // its number, then 2 more
    EXPECT_FLOAT_EQ(c.Life, 91);
    EXPECT_EQ(kills, (std::vector<bool>{false, false}));
    contact(24, "");  // during the knock-back: nothing
    EXPECT_FLOAT_EQ(c.Life, 91);
    settle();
    sky::Log::clear();
    contact(24, "Player", "smok");  // no number: that hit is skipped, the 2 still lands
    EXPECT_FLOAT_EQ(c.Life, 89);
    EXPECT_TRUE(sky::Log::contains("without a number"));
    settle();
    frozen.clear();
    contact(24, "F");  // freezing fire: frozen, no damage
    EXPECT_FLOAT_EQ(c.Life, 89);
    EXPECT_EQ(frozen, (std::vector<bool>{true}));
    EXPECT_TRUE(c.FrozenBool);
    contact(22, "N");  // a blast: 4, and it thaws first
    EXPECT_FLOAT_EQ(c.Life, 85);
    EXPECT_EQ(frozen, (std::vector<bool>{true, false}));
    settle();

    // A blast is told it hit, unless it is tagged N or G.
    for (const char* tag : {"", "N", "G"}) {
        sky::Collider& blast = thing(22, at, tag, 4);
        auto* ear = blast.object().addComponent<BlastEar>();
        c.onTriggerEnter(blast);
        EXPECT_EQ(ear->told, std::string(tag).empty() ? 1 : 0) << tag;
        settle();
    }

    // Lethal ground kills an ordinary enemy at once, without damage.
    const float life = c.Life;
    contact(30, "");
    EXPECT_TRUE(c.zabity);
    EXPECT_FLOAT_EQ(c.Life, life);
    game.step();
    EXPECT_FALSE(alive(c));
}

TEST_F(MountedTest, TwoBossesAliveTheSecondDeathEndsTheFightAtItsPlaceAndRaisesTheLevel) {
    const int bosses = master().IloscBosowNaScenie;
    Car_& first = mounted("KonRyc_B", {-80000, 2, 0});
    Car_& second = mounted("KonRyc_B", {-80500, 2, 0});
    ASSERT_TRUE(first.Boss);
    EXPECT_EQ(master().IloscBosowNaScenie, bosses + 2);
    master().IloscBosowNaScenie = 2;
    const int level = master().TempLewelExp, counted = master().IleMegaBossow;
    const size_t beaten = master().ListZdobLewExp.size();

    first.onTriggerEnter(thing(30, first.transform().position(), ""));
    EXPECT_FALSE(first.zabity) << "a boss never dies on lethal ground";
    first.Dostal({0, 0, 0}, 10);
    game.step(2);
    EXPECT_EQ(master().IloscBosowNaScenie, 1);
    EXPECT_EQ(master().TempLewelExp, level) << "the fight goes on";
    EXPECT_EQ(master().ListZdobLewExp.size(), beaten);

    const sky::Vec3 where = second.transform().position();
    second.Dostal({0, 0, 0}, 10);
    game.step(2);
    EXPECT_EQ(master().IloscBosowNaScenie, 0);
    EXPECT_EQ(master().TempLewelExp, level + 1);
    EXPECT_EQ(master().ListZdobLewExp.size(), beaten + 1) << "once";
    ASSERT_TRUE(master().CelKam);
    EXPECT_NEAR(master().CelKam->position().x, where.x, 1) << "the camera goes to the last boss";
    EXPECT_NEAR(master().CelKam->position().y, where.y, 1);
    EXPECT_EQ(master().IleMegaBossow, counted + 2);
}

TEST_F(MountedTest, AMegaBossRaisesItsEventAndDiesOneToTwoAndAHalfSecondsLater) {
    DataCR::instance->UgradeItems[1] = 5;
    Car_& c = mounted("KonRyc_B", {-90000, 2, 0});
    c.MegaBoss = true;
    const int best = master().IleMegaBosPokNajlMiecz;
    c.Dostal({0, 0, 0}, 3);
    EXPECT_TRUE(barShown(c));
    c.Dostal({0, 0, 0}, 7);
    EXPECT_EQ(megaKills, (std::vector<bool>{true}));
    EXPECT_TRUE(c.zabity);
    EXPECT_FALSE(barShown(c));
    EXPECT_EQ(master().IleMegaBosPokNajlMiecz, best + 1);
    EXPECT_EQ(kills, (std::vector<bool>{false}));
    const double hit = now();
    // Real seconds: the black knight's own death sequence slows the game down meanwhile.
    ASSERT_TRUE(until([&] { return kills.size() == 2; }, 15));
    EXPECT_GE(now() - hit, 1 - 0.021);
    EXPECT_LE(now() - hit, 2.5 + 0.021);
    EXPECT_TRUE(kills.back());
    game.step();
    EXPECT_FALSE(alive(c));
}

TEST_F(MountedTest, BrokenMountsLogOnceAndGoOn) {
    // A horse with neither sprite nor mesh never counts as seen, and still runs.
    sky::SceneObject* o = engine().createObject("KonBezRysunku");
    o->setActive(false);
    o->addComponent<sky::Rigidbody>();
    Kon* k = o->addComponent<Kon>();
    sky::Log::clear();
    o->setActive(true);
    EXPECT_TRUE(sky::Log::contains("no sprite or mesh"));
    k->setSpeed(100);
    play(1);
    EXPECT_NEAR(k->Rig->velocity().x, 100, 2);
    EXPECT_EQ(k->AngleSmoth1, 0);

    // A mega boss without its puff point puffs at its horse.
    Car_& c = mounted("KonRyc1", {-40000, 2, 0}, 50);
    c.MegaBoss = true;
    c.PartKont = nullptr;
    sky::Log::clear();
    c.Dostal({0, 0, 0}, 1);
    c.Dostal({0, 0, 0}, 1);
    int lines = 0;
    for (const sky::LogLine& l : sky::Log::lines()) lines += l.text.find("PartKont") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace enemytest
