// Cameras, visibility and offscreen pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/render/Render.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIWidget.h"
#include "support/TempContent.h"

using namespace sky;

// Counts the visibility callbacks its object gets.
class VisibilityProbe : public Component {
public:
    // Running totals that nothing resets, so a test compares them with the number of changes made
    // so far.
    int seen = 0, lost = 0;
    void onBecameVisible() override { ++seen; }
    void onBecameInvisible() override { ++lost; }
};
SKY_COMPONENT(VisibilityProbe) {}

// Zooms its camera out by ten units every physics step, as the follow camera zooms.
class StepZoom : public Component {
public:
    // orthographicSize is half the view's height, so each physics step adds 20 units to the
    // height. The component needs a Camera on its own object.
    void onPhysicsStep() override { getComponent<Camera>()->orthographicSize += 10; }
};
SKY_COMPONENT(StepZoom) {}

namespace {

// Gives each test a fresh engine without the main scene, so a picture holds just what the test
// adds through camera() and rect() or builds itself.
struct RenderFixture : ::testing::Test {
    RenderFixture() {
        cfg.loadMainScene = false;
        engine = std::make_unique<Engine>(cfg);
    }
    // size is half the view's height in world units: on the default 1280 x 720 screen, 360 makes
    // one unit one pixel and the view 1280 units wide.
    Camera* camera(const char* name, Vec3 at, float size, float depth = 0) {
        auto* o = engine->createObject(name);
        o->transform().setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->orthographicSize = size;
        c->depth = depth;
        return c;
    }
    ShapeRenderer* rect(Vec3 at, Vec2 size, Color color, int order = 0) {
        auto* o = engine->createObject("shape");
        o->transform().setPosition(at);
        auto* s = o->addComponent<ShapeRenderer>();
        s->size = size;
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
    // Compares red, green and blue and leaves alpha out. The default tolerance is about five steps
    // of a 0 to 255 channel.
    static bool near(Color a, Color b, float tol = 0.02f) {
        return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
    }
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
};

TEST_F(RenderFixture, ViewportAndScreenConversionsRoundTripForBothCameras) {
    // At size 180 the world camera sees 640 x 360 units around (300, -40), half the extent of the
    // overlay's 1280 x 720, so mixing up the two views would show in the numbers below.
    Camera* world = camera("World", {300, -40, -10}, 180);
    Camera* gui = camera("Gui", {0, 0, 0}, 360, 1);
    gui->clearFlags = ClearFlags::DepthOnly;
    for (Camera* c : {world, gui}) {
        Vec3 centre = c->transform().position();
        Vec3 vp = c->worldToViewportPoint({centre.x, centre.y, 5});
        EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
        EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
        // The last point lies outside the 0 to 1 range: the conversions must carry it through
        // without clamping. z has to survive the viewport round trip as well.
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 1, 0}, Vec3{0.25f, 0.8f, 3}, Vec3{-0.5f, 1.5f, 0}}) {
            Vec3 w = c->viewportToWorldPoint(p);
            Vec3 back = c->worldToViewportPoint(w);
            EXPECT_NEAR(back.x, p.x, 1e-4f);
            EXPECT_NEAR(back.y, p.y, 1e-4f);
            EXPECT_NEAR(back.z, p.z, 1e-4f);
            Vec3 s = c->worldToScreenPoint(w);
            Vec3 w2 = c->screenToWorldPoint(s);
            EXPECT_NEAR(w2.x, w.x, 1e-2f);
            EXPECT_NEAR(w2.y, w.y, 1e-2f);
        }
    }
    // The world-to-overlay projection: the world camera's viewport point lands on the overlay there.
    Vec3 overlay = gui->viewportToWorldPoint(world->worldToViewportPoint({300 + 320, -40 + 180, 0}));
    // (620, 140) is the top right corner of the world view, 320 and 180 from its centre, so its
    // viewport point is (1, 1), and that is (640, 360) on the overlay.
    EXPECT_NEAR(overlay.x, 640, 1e-3f);
    EXPECT_NEAR(overlay.y, 360, 1e-3f);
    // Screen pixels run y down: the top-left pixel is the view's top-left corner.
    Vec3 topLeft = world->screenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(topLeft.x, 300 - 320, 1e-3f);
    EXPECT_NEAR(topLeft.y, -40 + 180, 1e-3f);
    EXPECT_FLOAT_EQ(world->aspect(), 1280.0f / 720.0f);
}

TEST_F(RenderFixture, VisibilityFollowsTheViewTheMaskAndTheEnabledFlag) {
    Camera* cam = camera("Cam", {0, 0, -10}, 100);
    ShapeRenderer* r = rect({0, 0, 0}, {20, 20}, Color::red());
    auto* probe = r->object().addComponent<VisibilityProbe>();
    engine->step();
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(r->isVisibleFrom(*cam));
    EXPECT_EQ(probe->seen, 1);

    r->transform().setPosition({1000, 0, 0});  // out of the 355 x 200 view
    engine->step(2);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->lost, 1);

    // The view reaches 100 * 1280 / 720 = 177.8 units to the right and the shape now spans 160 to
    // 180, so a partial overlap counts as visible.
    r->transform().setPosition({170, 0, 0});  // its edge still inside the view
    engine->step();
    EXPECT_EQ(probe->seen, 2);

    r->object().setLayer(5);
    cam->cullingMask = ~(1u << 5);
    engine->step();
    EXPECT_EQ(probe->lost, 2);
    cam->cullingMask = ~0u;
    engine->step();
    EXPECT_EQ(probe->seen, 3);

    r->setEnabled(false);
    engine->step();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->lost, 3);
    EXPECT_EQ(probe->seen, 3);
}

// Sixty pictures a second of a camera zoomed fifty times a second.
TEST_F(RenderFixture, ACameraZoomedInPhysicsStepsIsDrawnAtEvenlyChangingSizes) {
    // Frames last 1/60 s and physics steps 0.02 s. One frame leaves 0.0167 s waiting, too little
    // for a step; the next brings it to 0.0333 s, runs one step and leaves 0.0133 s.
    engine->step();  // a sixtieth of a second: the next frame holds a physics step
    Camera* cam = camera("Cam", {0, 0, -10}, 100);
    cam->object().addComponent<StepZoom>();
    RenderModule& render = *RenderModule::current();
    EXPECT_FLOAT_EQ(render.drawnView(*cam).height(), 200) << "a new camera is drawn at its size";
    engine->step();  // its first physics step, before its first frame ends
    // The physics step has raised the size to 110, and the drawn height is the full 220 at once,
    // not a blend with 200.
    EXPECT_FLOAT_EQ(render.drawnView(*cam).height(), cam->worldView().height())
        << "with no step before its first, it starts still";
    // This frame's gain is kept out of the list: coming from the still start, the drawn height
    // grows only from 220 to 230, and the even pace begins after it.
    engine->step();
    std::vector<float> growth;
    float last = render.drawnView(*cam).height();
    for (int f = 0; f < 30; ++f) {
        engine->step();
        const float h = render.drawnView(*cam).height();
        growth.push_back(h - last);
        last = h;
    }
    // A physics step adds 2 * 10 units of height and 50 steps are spread over 60 frames, so a
    // frame gains 16.67. Drawing the real size would instead give jumps of 20, with no gain in
    // about every sixth frame.
    for (float g : growth) EXPECT_NEAR(g, 2 * 10 * 50.0f / 60, 0.01f) << "the height grows evenly";
    // The accumulator is the time left over after the last physics step. With 0.01 s of 0.02 left,
    // the picture is half a step, 10 units of height, short of the real view; with none left it is
    // a whole step behind.
    EXPECT_NEAR(cam->worldView().height() - last, 20 * (1 - engine->time().physicsAccumulator / 0.02), 0.01f)
        << "up to a step behind the real size";
}

// Bounds are kept between frames: each change that moves or reshapes a renderer must still show.
TEST_F(RenderFixture, KeptBoundsFollowEveryChangeOfPoseFlipAndShape) {
    SceneObject* parent = engine->createObject("parent");
    ShapeRenderer* box = rect({10, 0, 0}, {20, 10}, Color::red());
    box->object().transform().setParent(&parent->transform(), false);
    box->transform().setLocalPosition({10, 0, 0});
    auto* mesh = engine->createObject("mesh")->addComponent<MeshRenderer>();
    mesh->points = {{0, 0}, {10, 0}, {0, 10}};
    auto expect = [](const Renderer& r, Rect want, const char* after) {
        const Rect got = r.worldBounds();
        EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << after;
        EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << after;
        EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << after;
        EXPECT_NEAR(got.max.y, want.max.y, 1e-3f) << after;
    };
    expect(*box, {{0, -5}, {20, 5}}, "start");
    expect(*box, {{0, -5}, {20, 5}}, "asked again");
    parent->transform().setPosition({0, 100, 0});
    expect(*box, {{0, 95}, {20, 105}}, "the parent moved");
    // The box's centre, 10 to the right of the parent, swings to 10 above it at (0, 110), and its
    // 20 x 10 becomes 10 wide and 20 high.
    parent->transform().setEulerAngles({0, 0, 90});
    expect(*box, {{-5, 100}, {5, 120}}, "the parent turned");
    parent->transform().setEulerAngles({0, 0, 0});
    box->size = {40, 10};
    expect(*box, {{-10, 95}, {30, 105}}, "resized");
    // The flip mirrors the offset too: the centre is at 10 - 5 = 5 rather than 15, and a width of
    // 40 then spans -15 to 25.
    box->offset = {5, 0};
    box->flipX = true;
    expect(*box, {{-15, 95}, {25, 105}}, "offset and flipped");
    // A shape's outline is centred on its edge, so a width of 2 adds 1 on each side.
    box->outlineWidth = 2;
    expect(*box, {{-16, 94}, {26, 106}}, "outlined");
    // Offset, flip and outline still apply: the centre stays at (5, 100) and the reach is 3 + 1 =
    // 4. The rectangle's size no longer counts.
    box->shape = ShapeKind::Circle;
    box->radius = 3;
    expect(*box, {{1, 96}, {9, 104}}, "a circle now");

    expect(*mesh, {{0, 0}, {10, 10}}, "mesh");
    // Written through the vector, this changes neither its length nor its storage, so bounds kept
    // by those alone would be stale.
    mesh->points[1] = {30, 0};
    expect(*mesh, {{0, 0}, {30, 10}}, "a point moved in place");
    mesh->points = std::vector<Vec2>{{0, 0}, {5, 0}, {0, 50}};
    expect(*mesh, {{0, 0}, {5, 50}}, "a new outline of the same size");
}

TEST_F(RenderFixture, OffscreenFrameHasTheShapesColoursInSortOrder) {
    Camera* cam = camera("Cam", {0, 0, -10}, 360);  // one world unit per pixel at 1280 x 720
    cam->backgroundColor = {0, 0, 0.5f, 1};
    // Red covers x from -100 to 100 and green from 0 to 200, so they share 0 to 100, where the
    // order decides. Green is made later but has the lower order, so creation order can't be what
    // puts red on top.
    ShapeRenderer* red = rect({0, 0, 0}, {200, 200}, Color::red(), 1);
    ShapeRenderer* green = rect({100, 0, 0}, {200, 200}, Color::green(), 0);
    auto* circle = engine->createObject("circle")->addComponent<ShapeRenderer>();
    circle->shape = ShapeKind::Circle;
    circle->radius = 40;
    circle->color = Color::white();
    circle->transform().setPosition({-400, 200, 0});
    engine->step();

    Image img = renderToImage(1280, 720);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // World (x, y) is pixel (640 + x, 360 - y).
    EXPECT_TRUE(near(img.pixel(640, 360), Color::red()));       // red alone
    EXPECT_TRUE(near(img.pixel(640 + 50, 360), Color::red()));  // overlap: red has the higher order
    EXPECT_TRUE(near(img.pixel(640 + 150, 360), Color::green()));
    EXPECT_TRUE(near(img.pixel(10, 10), {0, 0, 0.5f}));  // the camera's background
    EXPECT_TRUE(near(img.pixel(640 - 400, 360 - 200), Color::white()));
    EXPECT_TRUE(near(img.pixel(640 - 400 + 45, 360 - 200), {0, 0, 0.5f}));  // just outside the circle

    red->sortingOrder = -1;
    img = renderToImage(1280, 720);
    EXPECT_TRUE(near(img.pixel(640 + 50, 360), Color::green()));
    // Same order: the sorting layer decides.
    red->sortingOrder = 0;
    // Both orders are 0 now, so the layer alone separates the two, and the higher one is drawn on
    // top.
    red->sortingLayer = 2;
    img = renderToImage(1280, 720);
    EXPECT_TRUE(near(img.pixel(640 + 50, 360), Color::red()));
    (void)green;
}

TEST_F(RenderFixture, MeshDrawsItsEdgeBandAndGradient) {
    camera("Cam", {0, 0, -10}, 360);
    auto* m = engine->createObject("ground")->addComponent<MeshRenderer>();
    // The top edge lies at y = 0, which is pixel row 360, and rows grow downwards, so row 360 + n
    // is n units into the ground.
    m->points = {{-300, -300}, {300, -300}, {300, 0}, {-300, 0}};
    m->color = Color::black();
    m->gradient = true;
    m->topColor = Color::white();
    m->edgeWidth = 20;
    m->edgeColor = Color::green();
    engine->step();
    Image img = renderToImage(1280, 720);
    EXPECT_TRUE(near(img.pixel(640, 360 + 10), Color::green()));  // inside the band below the top edge
    // Both rows are below the 20-unit band. At 40 and 280 units down a ground 300 high, the
    // gradient is at about 0.87 and 0.07, a difference well over the 0.5 asked for.
    Color upper = img.pixel(640, 360 + 40), lower = img.pixel(640, 360 + 280);
    EXPECT_GT(upper.r, lower.r + 0.5f);                                         // lighter towards the top
    EXPECT_TRUE(near(img.pixel(640 + 310, 360 + 100), {0.19f, 0.30f, 0.47f}));  // outside: background
}

// The grass band of ground pieces outlined as the terrain generator outlines them (the surface every
// 40 units, then down to the floor), alone and end to end, at several zooms and sub-pixel positions:
// every column of the picture has the band, and its top and bottom move by at most `step` pixels
// from one column to the next (0 on level ground: no tick, no notch).
TEST_F(RenderFixture, GrassBandRunsUnbrokenAcrossPointsAndPieces) {
    using Height = float (*)(float);
    struct Piece {
        // from and to are world x. height takes world x as well and returns the surface's y there.
        float from, to;
        Height height;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        // A slope of 0.25 moves the surface a quarter pixel per column at any zoom, so rounding
        // can shift an edge by 1 at most, while level ground allows 0.
        int step;
    };
    const Color grass{0.36f, 0.72f, 0.27f, 1}, earth{0.28f, 0.18f, 0.11f, 1};
    const Case cases[] = {
        {"a level piece", {{-1600, 1600, [](float) { return 0.0f; }}}, 0},
        {"a level joint", {{-1600, 0, [](float) { return 0.0f; }}, {0, 1600, [](float) { return 0.0f; }}}, 0},
        {"a valley joint",
         {{-1600, 0, [](float x) { return -0.25f * x; }}, {0, 1600, [](float x) { return 0.25f * x; }}},
         1},
    };
    for (const Case& c : cases)
        for (float zoom : {180.0f, 233.0f, 411.0f})
            for (float shift : {0.0f, 0.37f, 0.71f}) {
                SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(zoom) + ", shifted " +
                             std::to_string(shift));
                std::vector<SceneObject*> made;
                // The view's half width is at most 411 * 16 / 9 = 731 units, well inside the
                // pieces' 1600, and their floor at -1400 is below it too, so the outer ends and
                // the floor stay out of the picture. The odd y and the shifts put edges between
                // pixel boundaries.
                Camera* cam = camera("Cam", {3 * shift, -20.3f, -10}, zoom);
                made.push_back(&cam->object());
                for (const Piece& p : c.pieces) {
                    auto* m = engine->createObject("Ziemia")->addComponent<MeshRenderer>();
                    // Points are relative to the piece, whose object stands at its left end, so x
                    // - from starts at 0. height still gets the world x, which makes two
                    // neighbours meet at the same level.
                    m->transform().setPosition({p.from + shift, 0, 0});
                    for (float x = p.from; x <= p.to + 1e-3f; x += 40)
                        m->points.push_back({x - p.from, p.height(x)});
                    m->points.push_back({p.to - p.from, -1400});
                    m->points.push_back({0, -1400});
                    m->color = earth;
                    m->edgeWidth = 16;
                    m->edgeColor = grass;
                    made.push_back(&m->object());
                }
                engine->step();
                Image img = renderToImage(1280, 720);
                int lastTop = -1, lastBottom = -1;
                for (int x = 0; x < img.width; ++x) {
                    int top = -1, bottom = -1;
                    for (int y = 0; y < img.height; ++y)
                        if (near(img.pixel(x, y), grass, 0.05f)) {
                            if (top < 0) top = y;
                            bottom = y;
                        }
                    ASSERT_GE(top, 0) << "no grass in column " << x;
                    if (x > 0) {
                        ASSERT_LE(std::abs(top - lastTop), c.step) << "the band's top jumps at column " << x;
                        ASSERT_LE(std::abs(bottom - lastBottom), c.step)
                            << "the band's foot jumps at column " << x;
                    }
                    lastTop = top;
                    lastBottom = bottom;
                }
                // Cleared before the next combination, with a step to carry the removal out;
                // otherwise this camera and ground could get into the next picture.
                for (SceneObject* o : made) engine->destroy(o);
                engine->step();
            }
}

// Pixels just outside a feathered edge are partly covered, all along a slope; without the feather,
// and on the edges it leaves alone, every pixel is in or out.
TEST_F(RenderFixture, AFeatheredEdgePartlyCoversThePixelsJustOutsideIt) {
    camera("Cam", {0, 0, -10}, 360)->backgroundColor = Color::black();  // a world unit a pixel
    auto* m = engine->createObject("ground")->addComponent<MeshRenderer>();
    m->points = {{-300, -300}, {300, -300}, {300, 100}, {-300, -50}};
    m->color = Color::white();
    m->edgeWidth = 10;
    m->edgeColor = {0, 1, 0, 1};
    auto* dot = engine->createObject("dot")->addComponent<ShapeRenderer>();
    dot->shape = ShapeKind::Circle;
    dot->radius = 40;
    dot->transform().setPosition({-500, 200, 0});
    engine->step();
    // Sums the channels: a full white pixel gives 3, a full green one 1 and the black background
    // 0. The value passed as full below is the one that belongs to the edge being scanned.
    auto light = [](Color c) { return c.r + c.g + c.b; };
    // Columns whose first lit pixel from the top (above `below` rows) is partly lit.
    auto partial = [&](const Image& img, int from, int to, bool up, int row0, int row1, float full) {
        int count = 0;
        for (int x = from; x < to; ++x)
            for (int i = 0; i <= row1 - row0; ++i) {
                const int y = up ? row0 + i : row1 - i;
                const float l = light(img.pixel(x, y));
                // Background is passed over, and the break below ends the column at its first lit
                // pixel, so a column adds at most 1 to the count.
                if (l <= 0.02f) continue;
                count += l < full - 0.05f;
                break;
            }
        return count;
    };
    const int columns = 500;
    Image hard = renderToImage(1280, 720);
    EXPECT_EQ(partial(hard, 640 - 250, 640 + 250, true, 200, 700, 1), 0) << "a hard edge";
    m->feather = 1;
    dot->feather = 1;
    Image soft = renderToImage(1280, 720);
    EXPECT_GT(partial(soft, 640 - 250, 640 + 250, true, 200, 700, 1), columns * 9 / 10)
        << "the slope's outer pixels are partly covered";
    for (int x = 640 - 250; x < 640 + 250; x += 50) {
        int y = 200;
        while (light(soft.pixel(x, y)) <= 0.02f) ++y;
        // Green ahead of red shows that the soft pixel fades out the band's colour and not the
        // white of the ground.
        EXPECT_GT(soft.pixel(x, y).g, soft.pixel(x, y).r + 0.1f) << "in the band's colour, at column " << x;
    }
    // Scanned upwards from the last row: the ground's bottom edge is at row 660 and white, hence a
    // full value of 3.
    EXPECT_EQ(partial(soft, 640 - 250, 640 + 250, false, 500, 719, 3), 0) << "the bottom stays hard";
    EXPECT_GT(partial(soft, 140 - 30, 140 + 30, true, 100, 160, 3), 40) << "the circle's rim is soft";
    EXPECT_EQ(partial(hard, 140 - 30, 140 + 30, true, 100, 160, 3), 0);
}

// A band's texture repeats along the outline every edgeTextureLength world units from the piece's
// world x, its top row along the outline.
TEST_F(RenderFixture, AnEdgeTextureIsTiledAlongTheBand) {
    camera("Cam", {0, 0, -10}, 360)->backgroundColor = Color::black();
    // The upper half of the image is red then blue and the lower half green, so a pixel's colour
    // tells both where along the tile and how deep in the band it was taken.
    auto stripes = Texture::generate("Stripes", 8, 4, [](float u, float v) {
        if (v < 0.5f) return u < 0.5f ? Color::red() : Color::blue();
        return Color::green();
    });
    auto* m = engine->createObject("ground")->addComponent<MeshRenderer>();
    m->points = {{-300, -300}, {300, -300}, {300, 0}, {-300, 0}};
    m->color = Color::white();
    m->edgeWidth = 20;
    m->edgeTexture = stripes;
    m->edgeTextureLength = 40;
    engine->step();
    const Image img = renderToImage(1280, 720);
    for (float x : {-275.0f, -255.0f, 5.0f, 25.0f, 205.0f, 230.0f}) {
        SCOPED_TRACE(x);
        // The floor makes the fraction right for negative x too: -275 / 40 is -6.875, a fraction
        // of 0.125, so red. Counted from the ground's left end at -300 it would be 25 / 40 = 0.625
        // and blue, so the tiles have to be laid out from x = 0.
        const float along = x / 40 - std::floor(x / 40);
        const Color outer = img.pixel(640 + static_cast<int>(x), 360 + 4);
        EXPECT_TRUE(near(outer, along < 0.5f ? Color::red() : Color::blue(), 0.05f));
        // The band is 20 units deep: 4 down is in the image's upper half, 15 down in its lower
        // half, and 30 down is past the band in the ground's own white.
        EXPECT_TRUE(near(img.pixel(640 + static_cast<int>(x), 360 + 15), Color::green(), 0.05f));
        EXPECT_TRUE(near(img.pixel(640 + static_cast<int>(x), 360 + 30), Color::white(), 0.05f));
    }
}

// A texture's pixels replaced by an image of another size (a drawing rasterised again) are drawn
// whole, in both directions of change.
TEST_F(RenderFixture, ATextureWhosePixelsChangeSizeDrawsItsNewPixels) {
    camera("Cam", {0, 0, -10}, 360)->backgroundColor = Color::black();
    auto texture = std::make_shared<Texture>("Changing", Image(64, 64, Color::red()));
    auto* s = engine->createObject("sprite")->addComponent<SpriteRenderer>();
    s->sprite = Sprite::fromTexture(texture);
    s->size = {100, 100};
    engine->step();
    // Red is drawn first so that the texture has been used at its old size before its pixels
    // change.
    EXPECT_TRUE(near(renderToImage(1280, 720).pixel(640, 360), Color::red()));
    for (int side : {8, 256}) {
        texture->setImage(Image(side, side, Color::green()));
        // The sprite is made again from the changed texture and its size set again, so it covers
        // 100 units whatever the image's side.
        s->sprite = Sprite::fromTexture(texture);
        s->size = {100, 100};
        const Image img = renderToImage(1280, 720);
        EXPECT_TRUE(near(img.pixel(640, 360), Color::green())) << side;
        EXPECT_TRUE(near(img.pixel(640 - 45, 360 + 45), Color::green())) << side;
        EXPECT_TRUE(near(img.pixel(640 - 55, 360), Color::black())) << side;
    }
}

TEST_F(RenderFixture, ConcavePolygonTriangulatesToItsArea) {
    // An L shape and a comb, both windings.
    std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}},
        {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
    };
    for (auto pts : shapes) {
        for (int pass = 0; pass < 2; ++pass) {
            // The shoelace sum gives twice the signed area, its sign following the winding. The
            // triangles below are summed at twice their area too, so neither side is halved: the L
            // comes to 12 and the comb to 22.
            float area = 0;
            for (size_t i = 0; i < pts.size(); ++i)
                area += pts[i].x * pts[(i + 1) % pts.size()].y - pts[(i + 1) % pts.size()].x * pts[i].y;
            std::vector<uint32_t> idx;
            DrawList::triangulate(pts, idx);
            ASSERT_EQ(idx.size() % 3, 0u);
            float sum = 0;
            for (size_t i = 0; i < idx.size(); i += 3) {
                Vec2 a = pts[idx[i]], b = pts[idx[i + 1]], c = pts[idx[i + 2]];
                sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
            }
            // A triangle laid across a notch would push the sum above the outline's area, and a
            // missing one would leave it below.
            EXPECT_NEAR(sum, std::abs(area), 1e-3f);
            std::reverse(pts.begin(), pts.end());
        }
    }
}

TEST_F(RenderFixture, ChineseLabelRendersGlyphs) {
    camera("Cam", {0, 0, -10}, 360)->backgroundColor = Color::black();
    auto* label = engine->createObject("label")->addComponent<UILabel>();
    label->setText("收集到的金币");
    label->fontSize = 48;
    label->color = Color::white();
    engine->step();
    const TextLayout& l = label->layout();
    EXPECT_EQ(l.glyphs, 6);
    EXPECT_EQ(l.lines, 1);
    EXPECT_GT(l.size.x, 48 * 5);
    Image img = renderToImage(1280, 720);
    int lit = 0;
    for (int y = 360 - 30; y < 360 + 30; ++y)
        for (int x = 640 - 160; x < 640 + 160; ++x) lit += img.pixel(x, y).r > 0.5f;
    EXPECT_GT(lit, 300);
    // A line break and wrapping give more lines; the soft hyphen never shows.
    label->setText("等级\n记录");
    EXPECT_EQ(label->layout().lines, 2);
    // The two bytes are U+00AD, the soft hyphen, so only the five letters become glyphs.
    label->setText("Feuer\xC2\xAD");
    EXPECT_EQ(label->layout().glyphs, 5);
}

TEST_F(RenderFixture, AnOutlinedLabelRingsItsGlyphsInTheOutlineColour) {
    const Color sky{0, 0, 1, 1}, ink{1, 0, 0, 1};
    camera("Cam", {0, 0, -10}, 360)->backgroundColor = sky;  // one unit per pixel at 1280 x 720
    auto* label = engine->createObject("label")->addComponent<UILabel>();
    label->setText("8");
    label->fontSize = 120;
    label->color = Color::white();
    engine->step();
    const Rect plain = label->inkRect();
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(label->layout().outlineQuads.empty());
    label->outlineWidth = 6;
    label->outlineColor = ink;
    const Rect ringed = label->inkRect();
    EXPECT_EQ(label->layout().outlineQuads.size(), label->layout().quads.size());
    // Unlike a shape's outline, a label's lies wholly outside the glyph: 6 units on each side, so
    // both dimensions grow by 12.
    EXPECT_NEAR(ringed.width(), plain.width() + 12, 1.5f);
    EXPECT_NEAR(ringed.height(), plain.height() + 12, 1.5f);

    // Across the middle of the 8 from the left: sky, then the ring, then the white stroke on top.
    auto scan = [&](const Image& img) {
        std::vector<char> kinds;  // 's' sky, 'r' ring, 'w' white, '-' a blend
        for (int x = 640 + static_cast<int>(ringed.min.x) - 4; x < 640; ++x) {
            const Color c = img.pixel(x, 360 - static_cast<int>(ringed.center().y));
            const char k = near(c, sky)                    ? 's'
                           : near(c, ink, 0.1f)            ? 'r'
                           : near(c, Color::white(), 0.1f) ? 'w'
                                                           : '-';
            // Blends and repeats are dropped, so a row of sky, soft pixels, ring and stroke
            // becomes "srw" however wide each part is.
            if (k != '-' && (kinds.empty() || kinds.back() != k)) kinds.push_back(k);
        }
        return std::string(kinds.begin(), kinds.end());
    };
    const Image img = renderToImage(1280, 720);
    EXPECT_EQ(scan(img).substr(0, 3), "srw");
    int ringWidth = 0;
    for (int x = 640 + static_cast<int>(ringed.min.x); x < 640; ++x)
        ringWidth += near(img.pixel(x, 360 - static_cast<int>(ringed.center().y)), ink, 0.1f);
    EXPECT_GE(ringWidth, 4);
    EXPECT_LE(ringWidth, 8);

    // The ring fades with the label.
    label->color = {1, 1, 1, 0};
    EXPECT_EQ(scan(renderToImage(1280, 720)), "s");
}

TEST_F(RenderFixture, TextIsRasterisedAtTheScreensPixelDensity) {
    camera("Cam", {0, 0, -10}, 360);
    auto* label = engine->createObject("label")->addComponent<UILabel>();
    label->setText("0");
    label->fontSize = 30;
    label->outlineWidth = 3;
    engine->step();
    // Height of the glyph's cell in texture pixels: its share of the texture times the texture's
    // height. It asks for the layout anew at each call, so it follows a change of screen size.
    auto cellPixels = [&] {
        const GlyphQuad& q = label->layout().quads.at(0);
        return (q.uvMax.y - q.uvMin.y) * static_cast<float>(q.texture->height());
    };
    const float atOne = cellPixels();
    const Vec2 size = label->layout().size;
    const Rect ink = label->inkRect();
    Screen::setSize(2560, 1440);  // two pixels a unit
    EXPECT_NEAR(cellPixels(), 2 * atOne, 2);
    EXPECT_NEAR(label->layout().size.x, size.x, 1);  // the same size in units
    EXPECT_NEAR(label->inkRect().width(), ink.width(), 1.5f);
    // The screen size is shared state that outlives this test, so it goes back to the default
    // before others run; the check then shows that the old density returns.
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EXPECT_FLOAT_EQ(cellPixels(), atOne);
}

TEST(TextFormat, FillsNumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"{0} m", {"250"}, "250 m"}, {"{1}/{0}", {"a", "b"}, "b/a"}, {"+{0}{0}", {"5"}, "+55"},
        {"{2}", {"x"}, "{2}"},  // no such argument: left as written
        {"{{0}}", {"x"}, "{0}"},     {"{a}", {"x"}, "{a}"},          {"等级 {0}", {"3"}, "等级 3"},
    };
    // A doubled brace stands for one literal brace, so "{{0}}" gives "{0}" and takes no argument;
    // a letter in place of a number is left as written.
    for (auto& c : cases) EXPECT_EQ(formatText(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(formatText("{0}:{1}", 7, 2.5), "7:2.5");
    // The literal is split because \xFFb would be read as one hex escape. The byte FF can't occur
    // in UTF-8, so it becomes U+FFFD and decoding carries on with the b.
    EXPECT_EQ(decodeUtf8("a\xFF"
                         "b"),
              std::u32string(U"a\uFFFDb"));
}

TEST_F(RenderFixture, ScreenshotWritesAPngOfTheFrame) {
    camera("Cam", {0, 0, -10}, 360)->backgroundColor = Color::red();
    engine->step();
    const testsupport::TempFolder folder("skyburrow-screenshot");
    const auto path = folder.dir() / "shot.png";
    ASSERT_TRUE(screenshot(path.string(), 320, 180));
    Image back = Image::loadPng(path.string());
    EXPECT_EQ(back.width, 320);
    EXPECT_EQ(back.height, 180);
    EXPECT_TRUE(near(back.pixel(5, 5), Color::red()));
    EXPECT_FALSE(screenshot("/nonexistent-dir/x.png"));
}

}  // namespace

// SDL's software rasteriser drops or crashes on triangles 100000 pixels across or more; shapes that
// reach that far past the picture are cut to it first, and show what the whole shape would show.
TEST_F(RenderFixture, AShapeFarLargerThanThePictureIsDrawnAsItsVisiblePart) {
    // The fixture's unnamed namespace has closed above, but its names can still be used in the
    // rest of the source.
    camera("Cam", {0, 0, -10}, 360);
    rect({0, 0, 0}, {2e6f, 2e6f}, Color::red());
    auto* m = engine->createObject("huge gradient")->addComponent<MeshRenderer>();
    // Covers pixel columns 440 to 1239, so columns 200 and 300 show the red behind it and 900 the
    // gradient. y = 0 is midway between -1e6 and 1e6, which is why row 360 must be mid grey.
    m->points = {{-200, -1e6f}, {600, -1e6f}, {600, 1e6f}, {-200, 1e6f}};
    m->color = Color::black();
    m->gradient = true;
    m->topColor = Color::white();
    m->sortingOrder = 1;
    engine->step();
    Image img = renderToImage(1280, 720);
    EXPECT_TRUE(near(img.pixel(200, 360), Color::red()));
    EXPECT_TRUE(near(img.pixel(300, 100), Color::red()));
    EXPECT_TRUE(near(img.pixel(900, 360), {0.5f, 0.5f, 0.5f}, 0.03f));  // halfway up the gradient
}
