// The main scene at any window shape: every element of the screen overlay stays on screen, the
// readouts of a run keep clear of the edges and of one another, and the world view keeps at least
// the width of a wide screen, so a portrait window shows the dragon and its body whole instead of
// cutting them at the side.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/Render.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/UI.h"
#include "run/Master.h"
#include "services/PlayerManager.h"

using namespace sky;

namespace {

constexpr int kOverlayLayer = 5;

struct Shape {
    int width, height;
};
// A 16:9 window, a 4:3 tablet, a wide phone, a tall phone, and two odd windows.
constexpr Shape kShapes[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}, {600, 800}, {2560, 720}};

std::string name(Shape s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

// What the renderers of an object and everything under it cover on screen: a label its glyphs and
// their outlines, anything else its bounds.
Rect boundsOf(const SceneObject& o) {
    Rect b = Rect::none();
    for (const Renderer* r : Renderer::all()) {
        if (!r || !r->isActiveAndEnabled()) continue;
        bool under = false;
        for (const SceneObject* up = &r->object(); up && !under; up = up->parent()) under = up == &o;
        if (!under) continue;
        const auto* label = dynamic_cast<const UILabel*>(r);
        b = b.including(label ? Affine2::of(label->transform()).applyBounds(label->inkRect())
                              : r->worldBounds());
    }
    return b;
}

// The readouts of a run, each with everything drawn for it (icon, frame), filled as a long run fills
// them, the life bar full and the oxygen bar shown.
struct Readout {
    const char* what;
    const SceneObject* object;
};
std::vector<Readout> showLongReadouts() {
    PlayerManager* run = PlayerManager::instance.get();
    Master* master = Master::instance.get();
    if (!run || !master) return {};
    run->ResetLife(10);
    // The menus show the total and the run the coins and life: here all of them at once.
    for (const UIWidget* w : {static_cast<const UIWidget*>(run->LifeSprite.get()),
                              static_cast<const UIWidget*>(run->CoinLabelInGame.get()),
                              static_cast<const UIWidget*>(run->TotalCoinLabel.get())})
        w->object().setActive(true);
    master->PrelTlen->object().setActive(true);
    master->PrelTlen->setFillAmount(0.7f);
    const std::pair<UILabel*, const char*> texts[] = {
        {master->VelLabel.get(), "99999m"},      {run->CoinLabelInGame.get(), "99999"},
        {run->TotalCoinLabel.get(), "9999999"},  {run->LewelExpLabel.get(), "999"},
        {master->DystLabel.get(), "-1234.5678"},
    };
    for (auto [label, text] : texts) label->setText(text);
    return {{"the life bar", &run->LifeSprite->object()},    {"the level", &run->FlagaObj->object()},
            {"the oxygen bar", &master->PrelTlen->object()}, {"the distance", &master->VelLabel->object()},
            {"the coins", &run->CoinLabelInGame->object()},  {"the total", &run->TotalCoinLabel->object()},
            {"the speed", &master->DystLabel->object()}};
}

// The combo counter and the bonus labels, which come and go, switched on too with their texts made
// long.
void showTheRest() {
    std::function<void(SceneObject&)> show = [&](SceneObject& o) {
        o.setActive(true);
        if (auto* label = o.getComponent<UILabel>())
            if (label->text.size() < 9) label->setText(label->text + "1234567");
        for (const auto& c : o.children()) show(*c);
    };
    Master* master = Master::instance.get();
    ASSERT_TRUE(master);
    for (Transform* t :
         {master->ObjKomboKill.get(), master->BonusDestrNapis.get(), master->BonusRevanNapis.get()}) {
        ASSERT_TRUE(t);
        show(t->object());
    }
}

TEST(OverlayLayout, EveryElementStaysOnScreenAtAnyAspect) {
    test::HeadlessGame game;
    game.step(2);
    const std::vector<Readout> readouts = showLongReadouts();
    ASSERT_EQ(readouts.size(), 7u);
    showTheRest();
    const Camera* gui = Camera::topmostFor(kOverlayLayer);
    ASSERT_TRUE(gui);
    for (Shape s : kShapes) {
        SCOPED_TRACE(name(s));
        Screen::setSize(s.width, s.height);
        layoutInterface();
        const Rect view = gui->worldView().expanded(0.5f);
        int seen = 0;
        for (const Renderer* r : Renderer::all()) {
            if (r->object().layer() != kOverlayLayer || !r->isActiveAndEnabled()) continue;
            Rect b = r->worldBounds();
            if (b.empty()) continue;
            ++seen;
            EXPECT_TRUE(view.contains(b.min) && view.contains(b.max))
                << r->object().path() << " spans " << describe(b) << " on a view of " << describe(view);
        }
        EXPECT_GE(seen, 20) << "the overlay's elements were not found";

        // The readouts keep clear of the edges (the margin is 3% of the height) and of one another.
        const Rect inner = gui->worldView().expanded(-0.015f * gui->worldViewSize().y);
        std::vector<Rect> covers;
        for (const Readout& r : readouts) {
            covers.push_back(boundsOf(*r.object));
            EXPECT_FALSE(covers.back().empty()) << r.what << " draws nothing";
            EXPECT_TRUE(inner.contains(covers.back().min) && inner.contains(covers.back().max))
                << r.what << " spans " << describe(covers.back()) << ", past the margin " << describe(inner);
        }
        for (size_t i = 0; i < readouts.size(); ++i)
            for (size_t j = i + 1; j < readouts.size(); ++j)
                EXPECT_FALSE(covers[i].overlaps(covers[j]))
                    << readouts[i].what << " " << describe(covers[i]) << " overlaps " << readouts[j].what
                    << " " << describe(covers[j]);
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
