// The riders and the dragon's face: rescued princes duck, brace, and are handed to a rope; the
// princess falls off at death, lies on the ground and cries once, and speaks her lines; the face
// blinks between the normal and the attack face.
#include <string>
#include <vector>

#include "DragonFixture.h"
#include "dragon/Ksiaze.h"
#include "dragon/Miny.h"
#include "dragon/Princes.h"
#include "dragon/SetHair.h"
#include "dragon/Siodelko.h"
#include "dragon/Twarz.h"
#include "dragon/ksiazeNal.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/pool/Pool.h"
#include "engine/render/Shapes.h"
#include "screens/IntManager.h"
#include "services/AudioKontener.h"

namespace dragontest {
namespace {

// Reads what the riders show and play as plain values. Faces become a string of digits, and sounds
// are counted over a whole list of clips, because which clip of a list is played can vary. Most
// tests take a dragon from the fixture, call the rider's triggers or the landing event by hand,
// let some time play and then look at the animator's state.
class RidersTest : public DragonFixture {
protected:
    // Which of the three faces show.
    std::string faces(const Miny& m) {
        std::string s;
        // One digit for each face in list order, and a face that is missing reads as 0.
        for (const auto& f : m.Twarze) s += f && f->activeSelf() ? '1' : '0';
        return s;
    }
    int plays(const std::vector<std::string>& clips) {
        int n = 0;
        for (const std::string& c : clips) n += sky::AudioLog::count(c);
        return n;
    }
    std::vector<std::string> cries() { return AudioKontener::instance->KsPlacz; }
};

// ---- the face ----

TEST_F(RidersTest, TheFaceBlinksIntoTheAttackFaceAndTheNewestSwitchDecidesWhereItEnds) {
    Kulka& dragon = hovering();
    Miny* m = dragon.MinySkr.get();
    ASSERT_NE(m, nullptr) << "the dragon template has its faces";
    ASSERT_EQ(m->Twarze.size(), 3u);
    EXPECT_EQ(faces(*m), "100");
    dragon.setwAtaku(true);
    EXPECT_EQ(faces(*m), "010") << "a blink first";
    // The number of a mina is not the index of its face: mina 0 ends on face 0 and mina 1 on face
    // 2, while face 1 is the blink between them. getMina() gives the new value while the blink
    // still shows.
    EXPECT_EQ(m->getMina(), 1);
    play(0.06);
    game.step();
    EXPECT_EQ(faces(*m), "001") << "then the attack face";
    dragon.setwAtaku(false);
    EXPECT_EQ(faces(*m), "010");
    play(0.1);
    EXPECT_EQ(faces(*m), "100");

    // The second switch comes 0.03 seconds into the first blink, so two blinks overlap. When the
    // older one ends it must not bring back the attack face it was started for.
    m->ZmienTwarz(1);
    play(0.03);
    m->ZmienTwarz(0);
    play(0.1);
    EXPECT_EQ(faces(*m), "100") << "both blinks end on the newest face";
    m->ZmienTwarz(5);
    play(0.1);
    EXPECT_EQ(faces(*m), "010") << "an unknown face leaves the blink showing";
}

// ---- princes ----

TEST_F(RidersTest, ARescuedPrinceDucksInTheGroundBracesOnLandingAndGoesToARopeWithItsSparkleAndChime) {
    Kulka& dragon = hovering();
    std::vector<std::string> grabSounds;
    // The names in LudekLapie lack the "Audio/" prefix under which the log counts them.
    for (const std::string& name : AudioKontener::instance->LudekLapie) grabSounds.push_back("Audio/" + name);
    const int grabs = plays(grabSounds);
    dragon.KsiazeZlapany();
    ASSERT_FALSE(dragon.zebrKsiazeta.empty());
    Ksiaze& prince = *dragon.zebrKsiazeta.front();
    sky::Animator& a = *prince.Anim;
    game.step();
    EXPECT_EQ(plays(grabSounds), grabs + 1) << "his grab sound";
    // One frame after the grab the animator may still be blending into Wyskok, so either answer is
    // right.
    EXPECT_TRUE(a.isName("Wyskok") || a.isInTransition());

    // The ground meets him while the dragon is in it: he ducks, and a landing does not shake him.
    sky::SceneObject* earth = engine().createObject("Grunt");
    // Layer 8 is what makes the prince take this collider for the ground.
    earth->setLayer(8);
    sky::Collider& ground = *earth->addComponent<sky::BoxCollider>();
    // The trigger is called by hand; the collider serves as the argument and need not overlap him.
    prince.onTriggerEnter(ground);
    EXPECT_TRUE(a.getBool("Nurkuj"));
    Kulka::JestDotyk.raise(false);
    play(0.05);
    EXPECT_FALSE(a.isName("Udezenie"));
    // Leaving one ground collider does not prove that the dragon is out, so the exit also looks at
    // underGroundTemp. He stays ducked until an exit comes with the flag cleared.
    dragon.underGroundTemp = true;
    prince.onTriggerExit(ground);
    EXPECT_TRUE(a.getBool("Nurkuj")) << "still ducked while the dragon is inside the ground";
    dragon.underGroundTemp = false;
    prince.onTriggerExit(ground);
    EXPECT_FALSE(a.getBool("Nurkuj"));
    // Gives him time to come up from the duck before the next landing is raised.
    play(0.3);
    Kulka::JestDotyk.raise(false);
    play(0.25);
    EXPECT_TRUE(a.isName("Udezenie")) << "a later landing shakes him";

    // A rope takes him: the sparkle stays four seconds, the chime sounds, he hangs on.
    sky::SpawnPool& pool = *sky::PoolManager::get("P");
    const int chimes = sky::AudioLog::count("Audio/Checkpoint");
    sky::SceneObject* rope = engine().createObject("Lina");
    rope->transform().setPosition({0, 3100, 0});
    const int before = pool.spawnedCount();
    // The first saddle holds the prince, and handing him over makes the rope his parent.
    dragon.Siodelka.front()->WyalKsiezunia(rope);
    EXPECT_EQ(pool.spawnedCount(), before + 1) << "the sparkle";
    EXPECT_EQ(prince.transform().parent(), &rope->transform());
    game.step();
    EXPECT_EQ(sky::AudioLog::count("Audio/Checkpoint"), chimes + 1);
    EXPECT_TRUE(a.isName("naLinie"));
    Kulka::JestDotyk.raise(false);
    // The same 0.25 seconds were enough to show the shake above, so its absence here means that he
    // ignored the landing.
    play(0.25);
    EXPECT_TRUE(a.isName("naLinie")) << "on the rope the dragon's landings do not shake him";
    // Together with the 0.25 seconds before it this makes 3.9 seconds and a frame, just short of
    // four; the 0.15 that follow go past it.
    play(3.65);
    EXPECT_EQ(pool.spawnedCount(), before + 1);
    play(0.15);
    EXPECT_EQ(pool.spawnedCount(), before) << "gone after four seconds";
}

TEST_F(RidersTest, APrinceShowsOneHairstyleTintedWithOneOfHisColours) {
    Kulka& dragon = hovering();
    dragon.KsiazeZlapany();
    Ksiaze& prince = *dragon.zebrKsiazeta.front();
    game.step();
    ASSERT_EQ(prince.Wlosy.size(), 2u);
    int shown = 0;
    // A shown hairstyle adds 1 and a hidden one 0, so the sum is the number shown.
    for (const auto& h : prince.Wlosy) shown += h->object().activeSelf();
    EXPECT_EQ(shown, 1);
    // The first argument picks the hairstyle and the second the colour, each counted from 0.
    prince.SetHead(1, 2);
    EXPECT_FALSE(prince.Wlosy[0]->object().activeSelf());
    EXPECT_TRUE(prince.Wlosy[1]->object().activeSelf());
    EXPECT_EQ(prince.Wlosy[1]->getColor(), prince.Kolory[2]);
    prince.SetHead(0, 99);  // a colour he does not have keeps the tint
    EXPECT_TRUE(prince.Wlosy[0]->object().activeSelf());
}

TEST_F(RidersTest, ASaddleFigureCheersDucksAndBracesAsAPrinceDoes) {
    Kulka& dragon = hovering();
    sky::SceneObject* o = engine().createObject("Ludek");
    auto* a = o->addComponent<sky::Animator>();
    // The animator is built by hand, so it needs every state the figure is checked in or may play,
    // and the Nurkuj parameter below that the duck sets.
    for (const char* name : {"Siedzi", "Wyskok", "Udezenie", "Nurek"})
        a->states.push_back({name, 0.3f, 1, false, {}});
    a->parameters.push_back({"Nurkuj", sky::AnimatorParameterType::Bool, 0});
    Siodelko& figure = *o->addComponent<Siodelko>();
    figure.Anim = a;
    // The figure is given its saddle and nothing more; WlaczLudka() finds the dragon through it,
    // so this must be set first.
    figure.KulaOgon = dragon.Siodelka.front();
    game.step();
    figure.WlaczLudka();
    EXPECT_EQ(figure.KulkaSkr.get(), &dragon) << "the saddle's dragon";
    EXPECT_TRUE(sky::Log::contains("WlaczaLudka"));
    play(0.5);
    Kulka::JestDotyk.raise(false);
    play(0.25);
    EXPECT_TRUE(a->isName("Udezenie"));
    sky::SceneObject* earth = engine().createObject("Grunt");
    earth->setLayer(8);
    figure.onTriggerEnter(*earth->addComponent<sky::BoxCollider>());
    EXPECT_TRUE(a->getBool("Nurkuj"));
    figure.setEnabled(false);
    figure.setEnabled(true);  // being enabled again starts nothing
    // The earlier shake has to be over by the last check, or its state would be mistaken for an
    // answer to the second landing.
    play(0.5);
    Kulka::JestDotyk.raise(false);
    play(0.25);
    EXPECT_FALSE(a->isName("Udezenie")) << "a disabled figure stops listening";
}

TEST_F(RidersTest, FacePartsHairAndTheResultsPrinceShowWhatTheyAreAskedFor) {
    sky::SceneObject* face = engine().createObject("Twarz");
    Twarz& t = *face->addComponent<Twarz>();
    for (int i = 0; i < 3; ++i) {
        t.UstaZestaw.push_back(engine().createObject("Usta" + std::to_string(i), face));
        t.OczyZestaw.push_back(engine().createObject("Oczy" + std::to_string(i), face));
    }
    // Mouth and eyes are chosen separately: mouth 2 and eyes 1 show at once, and the other entries
    // of each set are hidden.
    t.MinaUsta(2);
    t.MinaOczy(1);
    EXPECT_FALSE(t.UstaZestaw[0]->activeSelf());
    EXPECT_TRUE(t.UstaZestaw[2]->activeSelf());
    EXPECT_TRUE(t.OczyZestaw[1]->activeSelf());
    EXPECT_FALSE(t.OczyZestaw[2]->activeSelf());
    EXPECT_TRUE(sky::Log::contains("MinaUsta 2 Usta2"));
    t.MinaUsta(7);  // no such mouth: all hidden, nothing breaks
    EXPECT_FALSE(t.UstaZestaw[2]->activeSelf());

    sky::SceneObject* head = engine().createObject("Glowa");
    SetHair& hair = *head->addComponent<SetHair>();
    for (int i = 0; i < 3; ++i)
        hair.Wlosy.push_back(
            engine().createObject("W" + std::to_string(i), head)->addComponent<sky::SpriteRenderer>());
    // With a single colour the tint is known whichever of the three hairstyles is picked.
    hair.Kolory = {sky::Color{1, 0, 0, 1}};
    game.step();
    int shown = 0;
    for (const auto& w : hair.Wlosy) {
        shown += w->object().activeSelf();
        if (w->object().activeSelf()) EXPECT_EQ(w->getColor(), hair.Kolory[0]);
    }
    EXPECT_EQ(shown, 1) << "one hairstyle, in its one colour";
    sky::SceneObject* bald = engine().createObject("Lysy");
    bald->addComponent<SetHair>();
    game.step();  // no hairstyles: nothing to show

    sky::SceneObject* end = engine().createObject("KsiazeNaKoniec");
    auto* a = end->addComponent<sky::Animator>();
    // Stoi is there so that NaKoniec1 is not the one state the animator could be in.
    a->states.push_back({"Stoi", 1, 1, true, {}});
    a->states.push_back({"NaKoniec1", 1, 1, true, {}});
    end->addComponent<ksiazeNal>()->Anim = a;
    game.step();
    EXPECT_TRUE(a->isName("NaKoniec1"));
}

// ---- the princess ----

TEST_F(RidersTest, ThePrincessFallsOffAtDeathLiesOnTheGroundAndCriesOnceHoweverSheBounces) {
    Kulka& dragon = spawn({0, 300, 0});
    Master& master = *Master::instance;
    // The death is set up as in a real run: the run page is open, the dragon is the run's current
    // one, and life is 0 before KoniecZycia() is called.
    master.intManagerSkr->PodstronT = IntManager::kRunPage;
    master.Player = &dragon.transform();
    master.PlayerSkr = &dragon;
    const int cried = plays(cries());
    run().setLife(0);
    dragon.KoniecZycia();
    // The dragon's Anim sits on the princess's own object, so she is reached through it.
    sky::SceneObject& her = dragon.Anim->object();
    Princes& princess = *her.getComponent<Princes>();
    // Princes is disabled while she rides, so its becoming enabled marks the moment she is thrown
    // off.
    ASSERT_TRUE(until([&] { return princess.enabled(); }, 1)) << "the break-up throws her off";
    game.step();
    EXPECT_TRUE(dragon.Anim->isName("Fly"));
    ASSERT_TRUE(until([&] { return princess.getNaZiemi(); }, 5)) << "she lands";
    const double landed = now();
    EXPECT_TRUE(dragon.Anim->isName("Deth1"));
    ASSERT_TRUE(until([&] { return plays(cries()) > cried; }, 1));
    // The margin of 0.041 seconds covers the frame steps in which the landing and the sound are
    // noticed.
    EXPECT_NEAR(now() - landed, 0.25, 0.041) << "a quarter second later (heard the frame after)";
    // Thrown up again and landing again, she does not cry again.
    sky::Rigidbody& body = *her.getComponent<sky::Rigidbody>();
    // Lifting the body by 200 takes her off the ground and lets her fall again, which makes a
    // second landing without a second death.
    body.setPosition(body.position() + sky::Vec2{0, 200});
    ASSERT_TRUE(until([&] { return !princess.getNaZiemi(); }, 1));
    EXPECT_TRUE(dragon.Anim->isName("Fly"));
    ASSERT_TRUE(until([&] { return princess.getNaZiemi(); }, 3));
    // One second is four times the delay before a cry, so a second cry would have been counted by
    // now.
    play(1);
    EXPECT_EQ(plays(cries()), cried + 1);
}

TEST_F(RidersTest, HerLinesNeverRepeatTheLastIndexAndShortListsAreSafe) {
    sky::SceneObject* o = engine().createObject("Ksiezniczka");
    Princes& p = *o->addComponent<Princes>();
    p.setEnabled(false);  // as she rides
    p.Cry = {"Audio/Cry1", "Audio/Cry2"};
    p.Happy = {"Audio/Happy1", "Audio/Happy2"};
    const int first = sky::AudioLog::count("Audio/Cry1");
    p.Cry1();
    // With two entries, a draw that may not repeat index 0 can only give 1.
    EXPECT_EQ(p.wybrany, 1) << "the first line is never entry 0";
    int last = p.wybrany;
    // The last index is shared by all her lists, not kept for each one. From 1 the calls go to 0,
    // 1, 0 and so on, so here Cry1() always lands on index 0 and Happy1() on index 1.
    for (int i = 0; i < 20; ++i) {
        if (i % 2)
            p.Happy1();
        else
            p.Cry1();
        EXPECT_NE(p.wybrany, last) << "call " << i;
        last = p.wybrany;
    }
    p.Angry = {"Audio/Angry1"};
    p.Angrry1();
    // The loop ended on index 1, which this list does not have. Its single entry is taken even
    // though there is nothing else to alternate with.
    EXPECT_EQ(p.wybrany, 0) << "a list of one plays its one";
    p.Angry.clear();
    p.Angrry1();  // and an empty one nothing
    game.step();
    // Cry2 comes from the very first call, which picked index 1; inside the loop the cries all
    // fell on Cry1.
    EXPECT_GT(sky::AudioLog::count("Audio/Cry2"), 0);
    EXPECT_EQ(sky::AudioLog::count("Audio/Cry1") >= first, true);
}

TEST_F(RidersTest, ThePrincessInALethalZoneIsBurntAway) {
    const sky::Template* t = engine().loadTemplate("Prefab/PrincesAnim");
    sky::SceneObject* her = engine().instantiate(*t, {500, 3000, 0}, sky::Quat::identity());
    sky::SceneObject* lava = engine().createObject("Lawa");
    // Layer 30 marks the zone as lethal to her.
    lava->setLayer(30);
    lava->transform().setPosition({500, 3000, 0});
    auto* c = lava->addComponent<sky::CircleCollider>();
    c->setRadius(30);
    c->setTrigger(true);
    // The contact is handed to her directly, so she must be gone at once, with no frame played in
    // between.
    her->getComponent<Princes>()->onTriggerEnter(*c);
    EXPECT_FALSE(her->activeSelf());
    EXPECT_EQ(Master::instance->PartSpeed, 500);
}

}  // namespace
}  // namespace dragontest
