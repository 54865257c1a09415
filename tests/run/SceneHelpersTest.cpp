// The small helpers scenes put on objects: movers and turners, the beam between two points, the
// animation starters and actions, the random variant, the draw order by height and the overlay
// marker over a world object.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RunFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "run/KamPoz.h"
#include "run/LiniaPomiedzy.h"
#include "run/SceneHelpers.h"
#include "run/myOrderLayer.h"
#include "support/TempContent.h"

namespace {

// Builds on the run fixture, so each helper component is tried with the run's own scene, cameras
// and clock present.
class SceneHelpersTest : public runtest::RunFixture {
protected:
    // Makes an object for a test. The position is set after the parent is given and through
    // setPosition, not setLocalPosition, so `at` is a world position even for a child.
    sky::SceneObject* make(const char* name, sky::Vec3 at = {}, sky::SceneObject* parent = nullptr) {
        sky::SceneObject* o = engine().createObject(name, parent);
        o->transform().setPosition(at);
        return o;
    }
};

// Runs five helpers side by side for sixty frames, about one second, and compares each with its
// rate per second.
TEST_F(SceneHelpersTest, MoversAndTurnersKeepTheirRates) {
    sky::SceneObject* mover = make("Mover", {0, 0, 0});
    mover->addComponent<move>()->Speed = 30;
    sky::SceneObject* spinner = make("Spinner");
    spinner->addComponent<RotNew>()->Speed = 90;
    sky::SceneObject* stepper = make("Stepper");
    stepper->addComponent<Rot>();
    // An upright child of a spinning parent.
    sky::SceneObject* child = make("Upright", {10, 0, 0}, stepper);
    child->addComponent<StopRot>();
    // A falling body forced to 200 across.
    sky::SceneObject* faller = make("Faller", {0, 500, 0});
    auto* body = faller->addComponent<sky::Rigidbody>();
    body->setMass(1);
    faller->addComponent<velSkasuj>();

    // The first frame runs before the start values are taken. The mover is measured from there,
    // but the spinner has by then turned for one frame already.
    game.step();
    const sky::Vec3 start = mover->transform().position();
    const double t0 = time().time;
    for (int i = 0; i < 60; ++i) {
        game.step();
        // Checked in every frame, as an upright angle at the end alone would not show that the
        // child stayed upright while its parent turned.
        EXPECT_NEAR(child->transform().eulerAngles().z, 0, 1e-3);
    }
    const float elapsed = static_cast<float>(time().time - t0);
    // The mover goes towards negative x: at speed 30, one second takes it 30 units to the left.
    EXPECT_NEAR(mover->transform().position().x, start.x - 30 * elapsed, 0.5f);
    // The extra 1/60 is the frame played before t0. After one second that makes 90 * (1 + 1/60) =
    // 91.5 degrees; fmod keeps the expected angle below a full turn.
    EXPECT_NEAR(spinner->transform().eulerAngles().z, std::fmod(90 * (elapsed + 1.0f / 60), 360.0f), 2);
    EXPECT_NEAR(stepper->transform().eulerAngles().z, 100, 5);  // a second of physics steps
    EXPECT_FLOAT_EQ(body->velocity().x, 200);
    EXPECT_LT(body->velocity().y, -300) << "it still falls";
}

TEST_F(SceneHelpersTest, TheBeamStretchesBetweenItsEndsAndKillsParticlesNearB) {
    sky::SceneObject* a = make("A", {0, 0, 0});
    sky::SceneObject* b = make("B", {1000, 0, 0});
    sky::SceneObject* body = make("Srodek");
    sky::SceneObject* fire = make("Fire");
    auto* stream = fire->addComponent<sky::ParticleSystem>();
    stream->maxParticles = 50;
    // The stream emits nothing by itself, so the particles counted below are just those the test
    // puts in.
    stream->playOnAwake = false;
    auto* beam = make("Beam")->addComponent<LiniaPomiedzy>();
    beam->A = &a->transform();
    beam->B = &b->transform();
    beam->Srodek = &body->transform();
    beam->PartFire = stream;
    // B moves after the beam is given its ends, so the beam has to follow where they are now. From
    // (0, 0) to (0, 1000) the middle is at y 500, the angle is 90, and the x scale is the length
    // over ten, 100.
    b->transform().setPosition({0, 1000, 0});
    game.step();
    EXPECT_EQ(beam->maxParticle, 50);
    EXPECT_NEAR(body->transform().position().y, 500, 1e-3);
    EXPECT_NEAR(body->transform().eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(body->transform().localScale().x, 100, 1e-3);

    // Three particles: one on its way, one within 100 of B, one farther from B than A is.
    auto particle = [](sky::Vec2 at) {
        sky::Particle p;
        p.position = at;
        p.startLifetime = p.remainingLifetime = 10;
        return p;
    };
    // Their distances to B are 500, 50 and 1200, with A 1000 away from B. The second is too near
    // and the third is beyond A's distance, so only the first lives.
    stream->setParticles({particle({0, 500}), particle({0, 950}), particle({0, -200})});
    game.step();
    // The two it killed are gone with the system's update; the live one came back, turned towards B.
    ASSERT_EQ(stream->particles().size(), 1u);
    // The tolerance of 50 leaves room for the way the particle flies during the frame.
    EXPECT_NEAR(stream->particles()[0].position.y, 500, 50);
    EXPECT_GT(stream->particles()[0].velocity.y, 0);

    // A and B at one point: no length, and every particle goes.
    b->transform().setPosition({0, 0, 0});
    // With no length between A and B, the first particle is farther from B than A is, and the
    // second is within 100 of B, so both rules are met once more.
    stream->setParticles({particle({0, 500}), particle({50, 0})});
    game.step();
    EXPECT_NEAR(body->transform().localScale().x, 0, 1e-3);
    EXPECT_TRUE(stream->particles().empty());
}

TEST_F(SceneHelpersTest, AnActionNameFiresEveryEntryOfItInOrder) {
    auto* actions = make("Actions")->addComponent<AnimationActions>();
    std::vector<int> fired;
    actions->events.resize(4);
    const char* names[] = {"hit", "step", "hit", "hit"};
    for (int i = 0; i < 4; ++i) actions->events[static_cast<size_t>(i)].name = names[i];
    for (int i : {0, 1, 2}) {
        sky::EventKey key;
        key.owner = &fired;
        // The entry's index goes into the method bytes, which gives each listener a key of its own
        // under one shared owner.
        key.method[0] = static_cast<unsigned char>(i);
        // The index is captured by value because the loop variable is gone by the time the event
        // fires.
        actions->events[static_cast<size_t>(i)].actionEvent.add(key, [&fired, i] { fired.push_back(i); });
    }
    // Entry 3 has nothing listening and is skipped.
    actions->InvokeAnimationAction("hit");
    EXPECT_EQ(fired, (std::vector<int>{0, 2}));
    fired.clear();
    actions->InvokeAnimationAction("none");
    EXPECT_TRUE(fired.empty());
    actions->events.clear();
    actions->InvokeAnimationAction("hit");
    EXPECT_TRUE(fired.empty());
}

TEST_F(SceneHelpersTest, AVariantShowsExactlyOneObjectEachTimeItIsEnabled) {
    sky::SceneObject* holder = make("Variants");
    std::vector<sky::SceneObject*> variants;
    auto* pick = holder->addComponent<Losowanie>();
    // Kept off while the list is filled, so that the first round's enable draws from all four
    // variants.
    pick->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        variants.push_back(make("V", {}, holder));
        pick->Obiekty.push_back(variants.back());
    }
    std::set<sky::SceneObject*> seen;
    // If the four are equally likely, forty rounds that all show the same one have a chance of 1
    // in 4^39, so the check on `seen` does not fail by bad luck.
    for (int round = 0; round < 40; ++round) {
        pick->setEnabled(true);
        int shown = 0;
        for (sky::SceneObject* v : variants)
            if (v->activeSelf()) {
                ++shown;
                seen.insert(v);
            }
        EXPECT_EQ(shown, 1);
        // Switched off again so that the next round's setEnabled(true) is a real change and draws
        // anew.
        pick->setEnabled(false);
    }
    EXPECT_GT(seen.size(), 1u) << "the draw varies";

    // Empty, it changes nothing.
    sky::SceneObject* other = make("Other");
    other->addComponent<Losowanie>();
    EXPECT_TRUE(other->activeSelf());
}

// The first switch-off would come at 0.5 s. The disable at 0.3 s drops it and the enable sets a
// new one for 0.8 s, so the object is still on at 0.65 s and off at 0.9 s.
TEST_F(SceneHelpersTest, AOneShotSwitchesItselfOffAfterItsTimeAndADisableCancelsIt) {
    sky::SceneObject* shot = make("OneShot");
    auto* once = shot->addComponent<OnEnablPlay>();
    once->Czas = 0.5f;
    play(0.3);
    once->setEnabled(false);  // the switch-off is cancelled
    once->setEnabled(true);   // and a new one counts from now
    play(0.35);
    EXPECT_TRUE(shot->activeSelf()) << "an old switch-off would have come by now";
    play(0.25);
    EXPECT_FALSE(shot->activeSelf());
}

TEST_F(SceneHelpersTest, TheDrawOrderFollowsTheHeight) {
    sky::SceneObject* o = make("Stack");
    auto* top = o->addComponent<sky::SpriteRenderer>();
    top->sortingOrder = 40;
    auto* under = make("Under", {}, o)->addComponent<sky::SpriteRenderer>();
    under->sortingOrder = 5;
    o->addComponent<myOrderLayer>();
    game.step(3);
    // Ten orders a unit of height, with the fraction dropped: 2.35 gives 23 in both directions,
    // and higher means drawn earlier. Each shift counts from the first orders, not from the last
    // ones, so the third case gives 63 rather than 40.
    for (auto [height, shift] : {std::pair{0.0f, 0}, {2.35f, -23}, {-2.35f, 23}}) {
        SCOPED_TRACE(height);
        o->transform().setLocalPosition({0, height, 0});
        game.step();
        EXPECT_EQ(top->sortingOrder, 40 + shift);
        // The child's renderer takes the same shift, which keeps the gap of 35 between the two.
        EXPECT_EQ(under->sortingOrder, 5 + shift);
    }
}

TEST_F(SceneHelpersTest, AnOverlayMarkerSitsOverItsWorldObject) {
    sky::SceneObject* target = make("Window", {120, 40, 0});
    sky::SceneObject* marker = make("Marker", {0, 0, 7});
    marker->setLayer(5);
    auto* follow = marker->addComponent<KamPoz>();
    follow->Target = &target->transform();
    game.step(2);
    // The two objects are seen by different cameras, so they are compared as screen points, not as
    // world positions.
    const sky::Vec3 screen = master().Kamera2d->worldToScreenPoint(target->transform().position());
    const sky::Vec3 onGui = master().KameraGui->worldToScreenPoint(marker->transform().position());
    EXPECT_NEAR(onGui.x, screen.x, 0.5f);
    EXPECT_NEAR(onGui.y, screen.y, 0.5f);
    // Only x and y follow the target; the marker keeps the depth it was made with.
    EXPECT_EQ(marker->transform().position().z, 7);
}

}  // namespace

namespace {

// Actions set in content: each entry names an object and a method sent to it.
struct Counter : sky::Component {
    int hits = 0;
    void Hit() { ++hits; }
};
// Registers the component and its method under the names the scene text below uses for them.
SKY_COMPONENT(Counter) {
    t.method("Hit", &Counter::Hit);
}

TEST(SceneHelpersContent, ActionsFromContentSendTheirMethodToTheirObject) {
    testsupport::TempContent content;
    // The middle "ring" entry has neither target nor method. It must be passed over without
    // keeping the third entry from being sent, hence two hits from three matching entries.
    content.write("scenes/Main.json", R"({"objects": [
      {"name": "Bell", "components": [{"type": "Counter"}]},
      {"name": "Clip", "components": [{"type": "AnimationActions", "events": [
          {"name": "ring", "target": "Bell", "method": "Hit"},
          {"name": "ring"},
          {"name": "ring", "target": "Bell", "method": "Hit"}]}]}]})");
    sky::test::GameOptions options;
    options.contentDir = content.dir();
    // The scene is written before the game is made, since the game takes its content from that
    // directory.
    sky::test::HeadlessGame game(options);
    game.step();
    game.find("Clip")->sendMessage("InvokeAnimationAction", sky::Value(std::string("ring")));
    EXPECT_EQ(game.find("Bell")->getComponent<Counter>()->hits, 2);
}

}  // namespace
