// Elements on the screen overlay over world objects (life bars, markers, captions, bonus labels, the
// rising popup) and the small helpers beside them (the snow trigger, the key toggle).
#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/pool/Pool.h"
#include "engine/ui/UIWidget.h"
#include "run/DealyShow.h"
#include "run/GuiProjection.h"
#include "run/GuiPunkt.h"
#include "run/Gui_cr.h"
#include "run/Prel.h"
#include "run/Punkty.h"
#include "run/RunFixture.h"
#include "run/Score.h"
#include "run/WylUI.h"
#include "run/WyswietlGui.h"

namespace {

using runtest::RunFixture;

// Most tests here follow one pattern: put a component on an object at a world point, step the
// game, then compare the overlay element with overlayOf() of the point it should follow.
class ScreenMarkersTest : public RunFixture {
protected:
    // The expected place is computed through gui::overlayPoint from the two cameras as they stand
    // at the call. The tests therefore check which world point is followed, not whether the
    // projection itself is right.
    sky::Vec3 overlayOf(sky::Vec3 world) {
        return gui::overlayPoint(*master().Kamera2d, *master().KameraGui, world);
    }
    // An object at a world point with a component of type T.
    template <class T>
    T& owner(sky::Vec3 at, const char* name = "Owner") {
        sky::SceneObject* o = engine().createObject(name);
        // The position must be set before the component is added. Components already act inside
        // addComponent: a life bar has its Target before any step has run.
        o->transform().setPosition(at);
        return *o->addComponent<T>();
    }
    // Depth is left out on purpose, since some elements keep a z of their own; the tests that care
    // check it separately.
    static void expectXY(sky::Vec3 p, sky::Vec3 q) {
        EXPECT_NEAR(p.x, q.x, 1e-3);
        EXPECT_NEAR(p.y, q.y, 1e-3);
    }
};

TEST_F(ScreenMarkersTest, ALifeBarFollowsItsOwnerShowsItsFillAndGoesBackWithIt) {
    const sky::Vec3 at{150, 60, 0};
    Prel& bar = owner<Prel>(at, "Wagon");
    ASSERT_TRUE(bar.Target);
    // A reference to the shown transform is kept because bar.Target is emptied when the owner is
    // switched off, and the shown object still has to be examined after that.
    sky::Transform& shown = *bar.Target;
    EXPECT_EQ(shown.object().name(), "PrelMin");
    EXPECT_FLOAT_EQ(shown.localScale().x, 0.5f);
    game.step();
    expectXY(shown.position(), overlayOf(at));
    EXPECT_EQ(shown.position().z, 0);

    bar.SetLife(0.5f);
    EXPECT_FLOAT_EQ(bar.FillSprite->fill(), 0.5f);

    bar.object().transform().setPosition({-200, 0, 0});
    game.step();
    expectXY(shown.position(), overlayOf({-200, 0, 0}));

    // The release happens inside setActive: the shown object is off and the link is empty with no
    // step in between.
    bar.object().setActive(false);
    EXPECT_FALSE(shown.object().activeSelf());
    EXPECT_FALSE(bar.Target);
}

TEST_F(ScreenMarkersTest, AMarkerFollowsItsOwnerKeepingItsOwnDepth) {
    GuiPunkt& marker = owner<GuiPunkt>({-80, 20, 0});
    ASSERT_TRUE(marker.Target);
    EXPECT_EQ(marker.Target->object().name(), "Wykrzyknik");
    EXPECT_FLOAT_EQ(marker.Target->localScale().x, 0.5f);
    // A z of 3 is set by hand before the step. Following may rewrite x and y only, or markers
    // would lose their order in depth.
    marker.Target->setPosition({0, 0, 3});
    game.step();
    expectXY(marker.Target->position(), overlayOf({-80, 20, 0}));
    EXPECT_EQ(marker.Target->position().z, 3);
    sky::Transform* shown = marker.Target.get();
    marker.object().setActive(false);
    EXPECT_FALSE(shown->object().activeSelf());
}

TEST_F(ScreenMarkersTest, ACaptionStaysOverItsWorldPoint) {
    Gui_cr& caption = owner<Gui_cr>({0, 0, 5});
    // The owner stands at the origin, so reaching the overlay of (90, -40) proves that
    // TargetVector is followed and not the object's own start.
    caption.TargetVector = {90, -40, 0};
    game.step();
    expectXY(caption.transform().position(), overlayOf({90, -40, 0}));
    EXPECT_EQ(caption.transform().position().z, 5);
}

TEST_F(ScreenMarkersTest, ABonusLabelSitsOverTheLastBonusOrFiftyUnitsAboveTheDragon) {
    Kulka& dragon = startRun({30, -20, 0});
    // Kinematic and at rest, the dragon stays put during the steps, so its position read
    // afterwards is the one the label used.
    dragon.Rig->setBodyType(sky::BodyType::Kinematic);
    dragon.Rig->setVelocity({0, 0});
    master().PozSuperJump = {-120, 70, 0};
    WyswietlGui& overBonus = owner<WyswietlGui>({0, 0, 0});
    overBonus.NieNaSmoku = true;
    WyswietlGui& overDragon = owner<WyswietlGui>({0, 0, 0});
    // The bonus point changes after both labels exist but before the first step. The first label
    // must still show (-120, 70), so it has to take the point while it is being added.
    master().PozSuperJump = {500, 500, 0};  // read when shown, not later
    game.step(2);
    expectXY(overBonus.transform().position(), overlayOf({-120, 70, 0}));
    expectXY(overDragon.transform().position(),
             overlayOf(dragon.transform().position() + sky::Vec3{0, 50, 0}));
}

TEST_F(ScreenMarkersTest, TheRisingPopupShowsTheScoreRisesAndGoesBack) {
    // Score and place are set before the spawn, because text and position are checked straight
    // after it, without a step.
    master().ScoreAmount = 25;
    master().ScorePoz = {40, 10, 0};
    auto tpl = engine().content().templateFromText(R"({"name": "ScorePopup", "layer": 5,
        "components": [{"type": "Score", "ScoreLabel": "ScorePopup"}, {"type": "UILabel"}]})",
                                                   "Prefab/ScorePopup", "test");
    ASSERT_TRUE(tpl);
    sky::SceneObject* popup = sky::PoolManager::get("GUI")->spawn(*tpl, {0, 0, 0});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getComponent<sky::UILabel>()->text, "+25");
    const sky::Vec3 start = overlayOf({40, 10, 0});
    expectXY(popup->transform().position(), start);
    // The two steps calls bracket the popup's life: after 30 frames it is still shown, between 25
    // and 50 units up, and one more frame switches it off.
    game.step(30);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_GT(popup->transform().position().y, start.y + 25);
    EXPECT_LT(popup->transform().position().y, start.y + 50);
    game.step();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(ScreenMarkersTest, TheSnowTriggerAnswersOnlyTheDragonsLayers) {
    for (int layer : {5, 11, 10, 12}) {
        SCOPED_TRACE(layer);
        sky::SceneObject* snow = engine().createObject("Snow");
        snow->transform().setPosition({0, 500, 0});
        snow->addComponent<sky::CircleCollider>()->setTrigger(true);
        snow->addComponent<Punkty>();
        sky::SceneObject* visitor = engine().createObject("Visitor");
        visitor->setLayer(layer);
        visitor->transform().setPosition({0, 500, 0});
        // Without gravity the visitor stays on the snow's own point, so the overlap lasts through
        // the four steps.
        visitor->addComponent<sky::Rigidbody>()->setGravityScale(0);
        visitor->addComponent<sky::CircleCollider>();
        game.step(4);
        // Layer 11 is in the list to show that it leaves the snow alone; just 10 and 12 take it.
        const bool dragon = layer == 10 || layer == 12;
        EXPECT_EQ(snow->activeSelf(), !dragon);
        // Each round uses the same point, so both objects are removed and a step is run before the
        // next layer comes; a leftover would meet the new visitor.
        sky::destroy(snow);
        sky::destroy(visitor);
        game.step();
    }
}

TEST_F(ScreenMarkersTest, TheKeyDTogglesItsInterfaceObject) {
    sky::SceneObject* ui = engine().createObject("Hud");
    // The component sits on another object than the one it toggles, so it can still hear the key
    // that switches the interface back on.
    owner<WylUI>({0, 0, 0}).UI = &ui->transform();
    game.tapKey(sky::Key::D);
    EXPECT_FALSE(ui->activeSelf());
    game.tapKey(sky::Key::D);
    EXPECT_TRUE(ui->activeSelf());
    game.tapKey(sky::Key::E);
    EXPECT_TRUE(ui->activeSelf());
}

// Enabled in the very first moment of the game (real time 0), the button still comes 2 seconds later.
TEST(DealyShowTest, AButtonEnabledAtStartUpStillShows) {
    sky::test::HeadlessGame game;
    sky::SceneObject* button = game.engine().createObject("No");
    sky::SceneObject* holder = game.engine().createObject("Delayed");
    // The holder is off while the component is added, so noBtn is set before the component is
    // first enabled.
    holder->setActive(false);
    holder->addComponent<DealyShow>()->noBtn = button;
    holder->setActive(true);
    // Time 0 is the edge case: it is a real starting moment here and must not be mistaken for a
    // wait that has not begun.
    EXPECT_EQ(game.engine().time().realtime, 0);
    EXPECT_FALSE(button->activeSelf());
    // At sixty steps a second 110 steps are 1.83 s, just short of the delay, and 15 more make 2.08
    // s, just past it.
    game.step(110);
    EXPECT_FALSE(button->activeSelf());
    game.step(15);
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
