// The main scene at any window shape: every element of the screen overlay stays on screen, and the
// world view keeps at least the width of a wide screen, so a portrait window shows the dragon and its
// body whole instead of cutting them at the side.
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/UI.h"

using namespace sky;

namespace {

constexpr int kOverlayLayer = 5;

// Every overlay element, shown as it may be during a run (the ones that come and go switched on too),
// with readouts as long as a long run makes them.
void showEverything(test::HeadlessGame& game) {
    std::vector<SceneObject*> roots;
    for (const char* name : {"Overlay", "PlayerManager"})
        if (SceneObject* o = game.find(name)) roots.push_back(o);
    ASSERT_EQ(roots.size(), 2u);
    std::function<void(SceneObject&)> show = [&](SceneObject& o) {
        o.setActive(true);
        if (auto* label = o.getComponent<UILabel>()) {
            if (label->text.size() < 9) label->setText(label->text + "1234567");
        }
        for (const auto& c : o.children()) show(*c);
    };
    for (SceneObject* r : roots) show(*r);
}

TEST(OverlayLayout, EveryElementStaysOnScreenAtAnyAspect) {
    test::HeadlessGame game;
    game.step(2);
    showEverything(game);
    const Camera* gui = Camera::topmostFor(kOverlayLayer);
    ASSERT_TRUE(gui);
    struct Shape {
        int width, height;
    };
    for (Shape s :
         {Shape{1280, 720}, Shape{600, 800}, Shape{720, 1280}, Shape{1024, 768}, Shape{2560, 720}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::setSize(s.width, s.height);
        UIRect::layoutAll();
        const Rect view = gui->worldView().expanded(0.5f);
        int seen = 0;
        for (const Renderer* r : Renderer::all()) {
            if (r->object().layer() != kOverlayLayer || !r->isActiveAndEnabled()) continue;
            Rect b = r->worldBounds();
            if (b.empty()) continue;
            ++seen;
            EXPECT_TRUE(view.contains(b.min) && view.contains(b.max))
                << r->object().path() << " spans (" << b.min.x << ", " << b.min.y << ") to (" << b.max.x
                << ", " << b.max.y << ") on a view of (" << view.min.x << ", " << view.min.y << ") to ("
                << view.max.x << ", " << view.max.y << ")";
        }
        EXPECT_GE(seen, 8) << "the overlay's elements were not found";
    }
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(OverlayLayout, TheWorldViewKeepsAWideScreensWidthAndNeverLessHeight) {
    test::HeadlessGame game;
    game.step(2);
    const Camera* world = Camera::main();
    ASSERT_TRUE(world);
    const float size = world->orthographicSize;
    const float wide = 2 * size * 16.0f / 9;  // the width of a 16:9 screen's view
    struct Case {
        int width, height;
        float viewWidth, viewHeight;
    } cases[] = {
        {1280, 720, wide, 2 * size},                   // the shape the game is drawn for
        {2560, 720, 2 * size * 2560 / 720, 2 * size},  // wider: more to the sides
        {600, 800, wide, wide * 800 / 600},            // portrait: the same width, more height
        {720, 1280, wide, wide * 1280 / 720},
        {1024, 768, wide, wide * 768 / 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::setSize(c.width, c.height);
        const Vec2 view = world->worldViewSize();
        EXPECT_NEAR(view.x, c.viewWidth, 0.05f);
        EXPECT_NEAR(view.y, c.viewHeight, 0.05f);
        // Points still map to the screen and back through the taller view.
        const Vec3 p = world->transform().position() + Vec3{view.x * 0.4f, -view.y * 0.3f, 10};
        const Vec3 back = world->screenToWorldPoint(world->worldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 0.01f);
        EXPECT_NEAR(back.y, p.y, 0.01f);
    }
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
