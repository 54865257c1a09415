// The main scene's screen overlay at any window shape: every element stays on screen.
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

}  // namespace
