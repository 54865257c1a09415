// Interface widgets driven by the same injected finger the game gets.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

using namespace sky;

// Receives button click messages by name.
class ClickReceiver : public Component {
public:
    // Calls are kept in order with their argument, so one comparison shows which methods ran, how
    // often and in what order.
    std::vector<std::string> got;
    void OnPlay() { got.push_back("OnPlay"); }
    void OnPage(std::string arg) { got.push_back("OnPage:" + arg); }
};
// A button holds its method as text, so the names registered here must match the strings that the
// tests assign.
SKY_COMPONENT(ClickReceiver) {
    t.method("OnPlay", &ClickReceiver::OnPlay).method("OnPage", &ClickReceiver::OnPage);
}

namespace {

// Widgets are driven through the engine's real input path: a test injects a pointer, and a step
// lets the widgets react. The engine is built anew for each test, without a main scene, so a
// test's widgets are the ones it creates.
struct UIFixture : ::testing::Test {
    UIFixture() {
        cfg.loadMainScene = false;
        engine = std::make_unique<Engine>(cfg);
        auto* cam = engine->createObject("GuiCamera")->addComponent<Camera>();
        cam->orthographicSize = 360;  // one unit per pixel: world (x, y) is screen (640 + x, 360 - y)
    }
    // Screen y runs down from the top while world y runs up from the middle: world (-10, 210) is
    // screen (630, 150).
    static Vec2 screen(Vec2 world) { return {640 + world.x, 360 - world.y}; }
    // The sprite gives the button its extent around the position: with the default size, 50 units
    // to each side and 25 up and down.
    UIButton* button(const char* name, Vec2 at, Vec2 size = {100, 50}) {
        auto* o = engine->createObject(name);
        o->transform().setPosition(at);
        o->addComponent<UISprite>()->size = size;
        return o->addComponent<UIButton>();
    }
    // Press and release each get a step, so the widgets see the pointer down in one frame and up
    // in a later one.
    void tap(Vec2 world) {
        Input::pressPointer(screen(world));
        engine->step();
        Input::releasePointer(screen(world));
        engine->step();
    }
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
};

TEST_F(UIFixture, ButtonClickReachesItsMethodByNameOnce) {
    auto* receiverObject = engine->createObject("Menu");
    auto* receiver = receiverObject->addComponent<ClickReceiver>();
    UIButton* play = button("Play", {0, 0});
    play->target = receiverObject;
    play->method = "OnPlay";
    UIButton* page = button("Page", {0, 200});
    page->target = receiverObject;
    page->method = "OnPage";
    page->argument = "3";

    // Both taps are off centre but inside their buttons, so the whole area is tried and not just
    // the middle.
    tap({10, 5});
    tap({-10, 210});
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"OnPlay", "OnPage:3"}));

    // Deaf while not interactable, though still shown; a press released elsewhere is no click.
    play->interactable = false;
    tap({0, 0});
    play->interactable = true;
    Input::pressPointer(screen({0, 0}));
    engine->step();
    // 300 units to the right is far past the button's edge at 50.
    Input::movePointer(screen({300, 0}));
    engine->step();
    Input::releasePointer(screen({300, 0}));
    engine->step();
    tap({400, 0});  // nothing there
    // Still the two clicks from before: the tap while not interactable, the press dragged away and
    // the tap on empty space added none.
    EXPECT_EQ(receiver->got.size(), 2u);
    EXPECT_TRUE(play->object().getComponent<UISprite>()->isVisible());
}

// The first tap runs both added listeners in the order they were added, giving "ab". Setting one
// drops both, so the second tap adds just "c".
TEST_F(UIFixture, ClickListenersAddOrReplace) {
    UIButton* b = button("B", {0, 0});
    std::string calls;
    b->addOnClick([&] { calls += "a"; });
    b->addOnClick([&] { calls += "b"; });
    tap({0, 0});
    b->setOnClick([&] { calls += "c"; });
    tap({0, 0});
    EXPECT_EQ(calls, "abc");
}

TEST_F(UIFixture, InputMaskTakesThePressesUnderIt) {
    UIButton* b = button("B", {0, 0});
    int clicks = 0;
    b->addOnClick([&] { ++clicks; });
    auto* mask = engine->createObject("Mask")->addComponent<UIInputMask>();
    // The button keeps its default order, so 10 puts the mask in front of it.
    mask->sortingOrder = 10;
    tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UIInputMask::anyActive());
    // Deactivating the mask's object is enough to let presses through again; the mask need not be
    // destroyed.
    mask->object().setActive(false);
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIFixture, TogglesInAGroupKeepOneOn) {
    std::vector<UIToggle*> tabs;
    std::vector<SceneObject*> pages;
    for (int i = 0; i < 3; ++i) {
        auto* o = engine->createObject("Tab" + std::to_string(i));
        // The tabs stand at x = -150, 0 and 150, so the taps at 150 below land on the third.
        o->transform().setPosition({static_cast<float>(i * 150 - 150), 0, 0});
        o->addComponent<UISprite>();
        auto* t = o->addComponent<UIToggle>();
        t->group = 1;
        pages.push_back(engine->createObject("Page" + std::to_string(i)));
        // The page follows its tab: it is active while the tab is on and inactive while it is off.
        t->activate = {Ref<SceneObject>(pages.back())};
        tabs.push_back(t);
    }
    tabs[0]->setIsOn(true);
    engine->step();
    EXPECT_TRUE(pages[0]->activeSelf());
    // This page was created active and its tab was never switched, so a tab that is off must hide
    // its page too.
    EXPECT_FALSE(pages[1]->activeSelf());
    int changes = 0;
    tabs[2]->onValueChanged.add(EventKey{}, [&](bool) { ++changes; });
    tap({150, 0});  // the third tab
    EXPECT_FALSE(tabs[0]->isOn);
    EXPECT_TRUE(tabs[2]->isOn);
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[2]->activeSelf());
    tap({150, 0});  // clicking the one that is on keeps it on
    EXPECT_TRUE(tabs[2]->isOn);
    // The first tap changed the third tab, the second left it as it was, so one change is
    // reported. This is checked before the loop below switches the tab again.
    EXPECT_EQ(changes, 1);
    // Code may switch every tab off, as the shop does before it picks one.
    for (auto* t : tabs) t->setIsOn(false);
    EXPECT_FALSE(pages[2]->activeSelf());
}

// Each edge is the parent's edge plus the anchor's share of the parent's size plus the offset.
// Anchors that coincide give a fixed size; anchors that differ stretch with the parent.
TEST_F(UIFixture, AnchoredRectanglesFollowTheirParent) {
    auto* panel = engine->createObject("Panel");
    auto* pr = panel->addComponent<UIRect>();
    pr->setAnchors({0, 0}, {1, 1});  // the whole 1280 x 720 view
    pr->setOffsets({0, 0}, {0, 0});
    auto* corner = engine->createObject("Corner", panel);
    auto* cr = corner->addComponent<UIRect>();
    cr->setAnchors({1, 1}, {1, 1});
    // Both anchors are the parent's top right corner, (640, 360), so the box spans x from 540 to
    // 640 and y from 310 to 360.
    cr->setOffsets({-100, -50}, {0, 0});
    auto* strip = engine->createObject("Strip", panel);
    auto* sr = strip->addComponent<UIRect>();
    sr->setAnchors({0, 0}, {1, 0});
    // Stretched along the bottom edge with 10 units off each end: 1280 - 20 = 1260 wide, and 40
    // tall from y = -360.
    sr->setOffsets({10, 0}, {-10, 40});
    engine->step();
    EXPECT_EQ(pr->rect(), Rect({-640, -360}, {640, 360}));
    EXPECT_NEAR(cr->worldRect().min.x, 540, 1e-3f);
    EXPECT_NEAR(cr->worldRect().max.y, 360, 1e-3f);
    EXPECT_NEAR(sr->size().x, 1260, 1e-3f);
    EXPECT_NEAR(sr->worldRect().min.y, -360, 1e-3f);
    // The anchored position runs from the anchor point to the pivot, here the middle of a 100 by
    // 50 box hanging inside the corner.
    EXPECT_EQ(cr->anchoredPosition(), Vec2(-50, -25));
    // The setters take effect without a step: the middle moves to (640 - 20, 360 - 20).
    cr->setAnchoredPosition({-20, -20});
    EXPECT_NEAR(cr->worldRect().center().x, 620, 1e-3f);
    EXPECT_NEAR(cr->worldRect().center().y, 340, 1e-3f);
    cr->setSize({60, 60});
    EXPECT_NEAR(cr->worldRect().width(), 60, 1e-3f);
    EXPECT_NEAR(cr->worldRect().center().x, 620, 1e-3f);  // the pivot (the middle) stayed put
}

// The viewport is 300 tall and the content 1000, which leaves 700 units to scroll. The content's
// top starts at the viewport's top, y = 150, and its bottom at -850.
TEST_F(UIFixture, ScrollViewDragsClampsAndMasks) {
    auto* root = engine->createObject("List");
    auto* rr = root->addComponent<UIRect>();
    rr->setOffsets({-100, -150}, {100, 150});  // a 200 x 300 viewport in the middle
    auto* sv = root->addComponent<UIScrollView>();
    root->addComponent<UIImage>();
    root->addComponent<UIMask>()->showMaskGraphic = false;
    auto* content = engine->createObject("content", root);
    auto* cr = content->addComponent<UIRect>();
    cr->setAnchors({0, 0}, {1, 1});
    cr->setOffsets({0, -700}, {0, 0});  // 1000 tall
    sv->content = cr;
    std::vector<Vec2> values;
    sv->onValueChanged.add(EventKey{}, [&](Vec2 v) { values.push_back(v); });
    auto* item = engine->createObject("item", content);  // a button near the content's bottom
    auto* ir = item->addComponent<UIRect>();
    ir->setAnchors({0.5f, 0}, {0.5f, 0});
    // Measured from the middle of the content's bottom edge, so the button's centre is 45 above
    // it: y = -805 at first, and -105 once scrolled to the end.
    ir->setOffsets({-50, 20}, {50, 70});
    item->addComponent<UISprite>();
    int clicks = 0;
    item->addComponent<UIButton>()->addOnClick([&] { ++clicks; });
    engine->step();
    // Normalised y is 1 at the top of the content and 0 at its end.
    EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-4f);
    tap({0, -150 - 700 + 45});  // the item lies far below the viewport: masked, not clickable
    EXPECT_EQ(clicks, 0);

    // Drag up by 400 pixels: the content moves up 400 units.
    Input::pressPointer(screen({0, -100}));
    engine->step();
    // Four moves with a step each build the drag over several frames. It ends at y = 300, outside
    // the viewport, and still counts because the press began inside.
    for (int i = 1; i <= 4; ++i) {
        Input::movePointer(screen({0, -100 + 100.0f * i}));
        engine->step();
    }
    Input::releasePointer(screen({0, 300}));
    engine->step();
    EXPECT_NEAR(cr->worldRect().max.y, 150 + 400, 1e-2f);
    // Reading the last value of an empty vector is undefined, so the test must stop here if no
    // change was reported.
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 1 - 400.0f / 700.0f, 1e-3f);
    // A long scroll stops at the end; the item then shows and takes clicks.
    sv->scrollBy({0, 5000});
    // Only 300 of the 700 units were left, so the 5000 asked for are cut short, with the content's
    // bottom on the viewport's bottom.
    EXPECT_NEAR(sv->normalizedPosition().y, 0, 1e-4f);
    EXPECT_NEAR(cr->worldRect().min.y, -150, 1e-2f);
    engine->step();
    tap({0, -150 + 45});
    EXPECT_EQ(clicks, 1);
    sv->setNormalizedPosition({0, 1});
    EXPECT_NEAR(cr->worldRect().max.y, 150, 1e-2f);
}

TEST_F(UIFixture, SpriteFillIsClampedAndDrawsPartOfTheArea) {
    auto* bar = engine->createObject("Bar")->addComponent<UISprite>();
    bar->size = {200, 40};
    bar->color = Color::red();
    for (auto [in, out] : {std::pair{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}}) {
        bar->setFillAmount(in);
        EXPECT_FLOAT_EQ(bar->fill(), out);
    }
    // The field is written directly here, without the clamping setter; drawing and bounds both
    // follow it.
    bar->fillAmount = 0.5f;
    engine->step();
    Image img = renderToImage();
    // The bar spans x from -100 to 100, so half full it is drawn from -100 to 0. The two samples
    // lie 60 to either side of where the fill ends.
    EXPECT_GT(img.pixel(640 - 60, 360).r, 0.9f);  // the left half
    EXPECT_LT(img.pixel(640 + 60, 360).r, 0.5f);  // the right half stays empty
    // Its bounds are the filled part: an empty bar is seen by no camera.
    EXPECT_NEAR(bar->worldBounds().max.x, 0, 1e-3f);
    bar->fillAmount = 0;
    EXPECT_TRUE(bar->worldBounds().empty());
}

TEST_F(UIFixture, AScalerShrinksItsAnchorToFitANarrowViewAndNeverGrowsIt) {
    auto* anchor = engine->createObject("TopLeft");
    auto* r = anchor->addComponent<UIRect>();
    r->setAnchors({0, 1}, {0, 1});
    // Equal offsets on a single anchor point make a rectangle without size, 20 units in from the
    // top left corner.
    r->setOffsets({20, -20}, {20, -20});
    auto* scaler = anchor->addComponent<UIScaler>();
    scaler->referenceSize = {720, 720};
    auto* icon = engine->createObject("Icon", anchor);
    icon->transform().setLocalPosition({100, -50, 0});
    engine->step();
    // The view stays 720 units tall, so its width follows the screen's shape: 720 by 1280 pixels
    // show 405 units, and 405 / 720 is 0.5625. A wider view would give more than 1, which is held
    // at 1.
    const struct {
        int width, height;
        float scale;
    } cases[] = {
        {1280, 720, 1},        // wider than the reference: as laid out
        {720, 1280, 0.5625f},  // the view is 405 x 720 units
        {720, 720, 1},         // the reference itself
        {640, 1280, 0.5f},     // 360 units wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::setSize(c.width, c.height);
        // Laying out directly applies the new screen size without running a frame.
        layoutInterface();
        EXPECT_FLOAT_EQ(anchor->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(anchor->transform().localScale().y, c.scale);
        // The anchor keeps its margin from the corner unscaled; what hangs under it shrinks.
        const float halfW = 360.0f * c.width / c.height;
        // For 720 by 1280 half the width is 202.5, so the anchor sits at -182.5 and the icon at
        // -182.5 + 56.25 = -126.25.
        EXPECT_NEAR(anchor->transform().position().x, -halfW + 20, 1e-3f);
        EXPECT_NEAR(icon->transform().position().x, -halfW + 20 + 100 * c.scale, 1e-3f);
    }
    // The screen size is static and the fixture does not restore it, so later tests would
    // otherwise start with the last case's narrow view.
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(UIFixture, AHeldChildStaysPutWhileItsParentSlides) {
    auto* track = engine->createObject("Track");
    track->transform().setPosition({100, 50, 0});
    track->transform().setLocalScale({-1, 1, 1});  // a mirrored track, as the life bar's
    auto* fill = engine->createObject("Fill", track);
    auto* frame = engine->createObject("Frame", fill);
    // The place is measured in the track, not in the sliding fill. The mirrored track turns 80
    // into 100 - 80 = 20 in the world.
    frame->addComponent<UIHoldStill>()->place = {80, 0};
    // To stay at 80 in the track, the frame's own offset must become -80, 0 and 112 as the fill
    // moves.
    for (float x : {160.0f, 80.0f, -32.0f}) {
        fill->transform().setLocalPosition({x, 0, 0});
        layoutInterface();
        EXPECT_NEAR(frame->transform().position().x, 100 - 80, 1e-3f) << x;
        EXPECT_NEAR(frame->transform().position().y, 50, 1e-3f) << x;
    }
    // It hides with what it is under.
    fill->setActive(false);
    EXPECT_FALSE(frame->activeInHierarchy());
}

TEST_F(UIFixture, AnIconBesideARightAlignedNumberFollowsItAsItGrows) {
    auto* number = engine->createObject("Coins");
    auto* label = number->addComponent<UILabel>();
    label->fontSize = 40;
    label->alignment = TextAlign::Right;
    // With the pivot on the right edge that edge stays fixed, so more digits push the left edge of
    // the ink further left.
    label->pivot = {1, 0.5f};
    label->outlineWidth = 4;
    auto* icon = engine->createObject("Icon", number);
    icon->addComponent<UISprite>()->size = {30, 30};
    icon->addComponent<UIBeside>()->gap = 6;
    // Starting from 0 demands that the icon lies left of the pivot for the first text, and further
    // left for each longer one.
    float lastLeft = 0;
    for (const char* text : {"7", "70", "70000"}) {
        SCOPED_TRACE(text);
        label->setText(text);
        layoutInterface();
        const Rect ink = label->inkRect();
        ASSERT_FALSE(ink.empty());
        const Vec3 at = icon->transform().localPosition();
        // The icon is 30 wide and centred on its position, so its right edge is 15 further right.
        EXPECT_NEAR(at.x + 15, ink.min.x - 6, 1e-3f);  // its right edge a gap left of the outlined digits
        EXPECT_NEAR(at.y, ink.center().y, 1e-3f);
        EXPECT_LT(at.x, lastLeft);
        lastLeft = at.x;
    }
    // No text: it stays where it was.
    label->setText("");
    // Empty text leaves no ink to stand beside, so the last position, the one for "70000", must
    // survive the layout.
    layoutInterface();
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, lastLeft);
}

}  // namespace
