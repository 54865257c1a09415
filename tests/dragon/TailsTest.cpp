// The rope that takes princes out of the saddles, and the two tail followers for templates.
#include <gtest/gtest.h>

#include "dragon/Ksiaze.h"
#include "dragon/KulaOgon.h"
#include "dragon/Lina.h"
#include "dragon/Ogon.h"
#include "dragon/OgonOpoz.h"
#include "engine/physics/Physics.h"
#include "engine/testing/HeadlessGame.h"
#include "support/OnePhysicsStep.h"

namespace {

// Moves saddles, a head and a target by hand, steps a headless game and checks where the rope and
// the two tail followers leave their objects. The fixture runs one frame before each test body, so
// objects are added to a game that is already going. Saddles are parked far from the rope, which
// keeps them out of its trigger until a test moves their bodies. The follower tests build bare
// objects instead and need no saddle.
class TailsTest : public testing::Test {
protected:
    TailsTest() : game(testsupport::onePhysicsStepPerFrame()) { game.step(); }
    sky::Engine& engine() { return game.engine(); }

    // For a taken saddle the prince becomes its child, and the reference and the flag are both set
    // by hand, because the rope test expects both to be cleared. A free saddle keeps what its
    // template holds.
    KulaOgon& saddle(sky::Vec3 at, bool taken) {
        sky::SceneObject* o =
            engine().instantiate(*engine().loadTemplate("Prefab/KulkaSiodlo"), at, sky::Quat::identity());
        KulaOgon* seg = o->getComponent<KulaOgon>();
        if (taken) {
            sky::SceneObject* prince = engine().createObject("Ksiaze", o);
            prince->transform().setLocalPosition({7, 12, 0});
            seg->KsiazeWsiodle = prince->addComponent<Ksiaze>();
            seg->Zajete = true;
        }
        return *seg;
    }

    sky::test::HeadlessGame game;
};

TEST_F(TailsTest, ARopeTakesThePrinceOfEveryOccupiedSaddleAndIgnoresFreeOnes) {
    sky::SceneObject* rope = engine().createObject("Lina");
    rope->transform().setPosition({0, 0, 0});
    rope->addComponent<sky::BoxCollider>()->setTrigger(true);
    rope->addComponent<Lina>();
    KulaOgon& first = saddle({1000, 0, 0}, true);
    KulaOgon& second = saddle({1000, 40, 0}, true);
    KulaOgon& free = saddle({1000, -40, 0}, false);
    game.step(2);
    // Kept before the contact, since the saddles' own references are expected to be empty once the
    // rope has the princes.
    Ksiaze* princeOne = first.KsiazeWsiodle.get();
    Ksiaze* princeTwo = second.KsiazeWsiodle.get();
    for (KulaOgon* seg : {&first, &second, &free}) seg->Rig->setPosition({0, 0});
    game.step(3);
    for (Ksiaze* prince : {princeOne, princeTwo}) {
        EXPECT_EQ(prince->transform().parent(), &rope->transform());
        // The prince sat at local x 7 in his saddle, so 0 shows that he was placed anew and not
        // just given another parent.
        EXPECT_FLOAT_EQ(prince->transform().localPosition().x, 0) << "he hangs under the rope";
    }
    EXPECT_FALSE(first.Zajete || second.Zajete);
    EXPECT_FALSE(first.KsiazeWsiodle || second.KsiazeWsiodle);
    EXPECT_FALSE(free.Zajete);
}

TEST_F(TailsTest, TheBreadcrumbTailRetracesTheHeadsPath) {
    sky::SceneObject* head = engine().createObject("Glowa");
    Ogon* tail = engine().createObject("Ogon")->addComponent<Ogon>();
    tail->head = &head->transform();
    tail->segmentSpacing = 10;
    for (int i = 0; i < 3; ++i) {
        sky::SceneObject* piece = engine().createObject("Kawalek");
        piece->transform().setPosition({-10.0f * static_cast<float>(i + 1), 0, 0});
        tail->segments.push_back(&piece->transform());
    }
    game.step();
    ASSERT_EQ(tail->breadcrumbs.size(), 4u);

    // A still head leaves every piece where it is.
    const sky::Vec3 still = tail->segments[0]->position();
    game.step(5);
    EXPECT_EQ(tail->segments[0]->position(), still);

    // Two and a half spacings in one frame add one point and keep the remainder.
    head->transform().setPosition({25, 0, 0});
    game.step();
    EXPECT_EQ(tail->breadcrumbs.front(), (sky::Vec3{25, 0, 0}));
    // The front is a new point and the count is still four, so an old point left the list.
    EXPECT_EQ(tail->breadcrumbs.size(), 4u);

    // Going up: the pieces turn to face along the path and follow it.
    for (int i = 0; i < 40; ++i) {
        // A quarter of the spacing per frame, 100 units in all: far more than the 30 units that
        // three pieces at spacing 10 take up, so the bend at the bottom is well behind them.
        head->transform().setPosition({25, 2.5f * static_cast<float>(i + 1), 0});
        game.step();
    }
    game.step(10);
    EXPECT_NEAR(tail->segments[0]->position().x, 25, 0.5f);
    EXPECT_NEAR(tail->segments[0]->eulerAngles().z, 90, 0.5f);
    EXPECT_LT(tail->segments[1]->position().y, tail->segments[0]->position().y);
}

TEST_F(TailsTest, TheLaggingFollowerCatchesUpWithItsTarget) {
    sky::SceneObject* target = engine().createObject("Cel");
    OgonOpoz* f = engine().createObject("Opoz")->addComponent<OgonOpoz>();
    f->target = &target->transform();
    target->transform().setPosition({100, 50, 0});
    game.step(5);
    const float early = sky::Vec3::distance(f->transform().position(), target->transform().position());
    EXPECT_GT(early, 10) << "it lags";
    game.step(200);
    EXPECT_NEAR(sky::Vec3::distance(f->transform().position(), target->transform().position()), 0, 0.1f);
    f->target = nullptr;
    game.step(5);  // a follower without a target stays put
}

}  // namespace
