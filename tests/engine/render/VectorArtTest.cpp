// Drawings of content (SVG files) as sprites and textures: their world size and their faults.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/render/RenderModule.h"
#include "engine/render/VectorArt.h"
#include "support/TempContent.h"

using namespace sky;

namespace {

// A drawing of one filled rectangle over the whole of it.
std::string filledSvg(const std::string& rootAttributes, const char* fill = "#ff0000") {
    // The rectangle runs from -1000 to 3000 on both axes, so it still covers a drawing whose
    // viewBox starts away from zero, such as "10, 20, 50, 30". Every pixel of such a raster is
    // then lit, and the lit area can stand for the drawing's area.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + "><rect x=\"-1000\" y=\"-1000\" " +
           "width=\"4000\" height=\"4000\" fill=\"" + fill + "\"/></svg>";
}

// Each test gets its own content folder and engine. The texture cache and the screen size are
// static and outlive both, so they are put back by hand; otherwise a path such as "art/Broken"
// could be answered from an earlier test.
struct VectorArtFixture : ::testing::Test {
    VectorArtFixture() {
        Texture::clearCache();
        cfg.loadMainScene = false;
        cfg.contentDir = content.dir();
        engine = std::make_unique<Engine>(cfg);
    }
    // This body runs before the members are destroyed, so the cache is emptied while the engine
    // still exists.
    ~VectorArtFixture() override {
        Texture::clearCache();
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    // The orthographic size is half the height of the view in world units: 360 shows 720 units,
    // which is one pixel a unit on a picture 720 pixels high. The black background matters,
    // because litBounds takes any bright red channel for part of a drawing.
    Camera* camera(float size) {
        auto* c = engine->createObject("Cam")->addComponent<Camera>();
        c->transform().setPosition({0, 0, -10});
        c->orthographicSize = size;
        c->backgroundColor = Color::black();
        return c;
    }
    SpriteRenderer* sprite(const char* path, Vec3 at = {}) {
        auto* r = engine->createObject("sprite")->addComponent<SpriteRenderer>();
        r->transform().setPosition(at);
        r->sprite = Sprite::load(path);
        return r;
    }
    // The lit pixels' bounds in a picture.
    static Rect litBounds(const Image& img) {
        // Starting from no rectangle keeps the result empty when no pixel is lit. The bounds hold
        // pixel indices, so 120 lit columns, 580 to 699, give a width of 119; callers add 1 before
        // comparing.
        Rect r = Rect::none();
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y).r > 0.5f)
                    r = r.including(Vec2{static_cast<float>(x), static_cast<float>(y)});
        return r;
    }
    // Members are destroyed in reverse order, so the engine goes before the folder it loads from.
    testsupport::TempContent content;
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
};

// The cases cover the sources of a size: plain width and height, a width and height that win over
// the viewBox, a viewBox alone, and a stroke-width standing first that must not be taken for the
// width.
TEST_F(VectorArtFixture, ADrawingIsDrawnAtTheWorldSizeItDeclares) {
    struct Case {
        const char* root;
        Vec2 size;
    } cases[] = {
        {R"(width="120" height="80")", {120, 80}},
        {R"(width="64px" height="32px" viewBox="0 0 8 4")", {64, 32}},
        {R"(viewBox="10, 20, 50, 30")", {50, 30}},
        {R"(stroke-width="3" width="40.5" height="20")", {40.5f, 20}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // A path of its own for each case keeps one case's cached drawing from answering for the
        // next. The first, "art/size0", is loaded again after the loop.
        const std::string path = "art/size" + std::to_string(n++);
        content.write(path + ".svg", filledSvg(c.root));
        SpritePtr s = Sprite::load(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size(), c.size) << "known before it is rasterised";
        // Rasterising gives the sprite its texture; its size in world units must come out
        // unchanged.
        VectorArt::prepare();
        ASSERT_TRUE(s->texture);
        EXPECT_EQ(s->size(), c.size);
        // A raster has whole pixels, while 40.5 units need not come to a whole number of them, so
        // the width may be off by one pixel, expressed here in units.
        EXPECT_NEAR(s->rect.width() / s->pixelsPerUnit, c.size.x, 1.0f / s->pixelsPerUnit);
        TexturePtr t = Texture::load(path);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isVector());
        EXPECT_EQ(t->artSize(), c.size);
    }
    // Part of a drawing is given in its units.
    SpritePtr part = Sprite::load("art/size0#10,10,30,20");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->size(), Vec2(30, 20));
    SpritePtr whole = Sprite::load("art/size0");
    // The whole drawing's rectangle need not start at zero on its page, so the part is measured
    // from that corner: 10 units in, times the pixels per unit.
    EXPECT_NEAR(part->rect.min.x - whole->rect.min.x, 10 * whole->pixelsPerUnit, 1e-3f);
    EXPECT_NEAR(part->rect.width(), 30 * whole->pixelsPerUnit, 1e-3f);

    // On screen: one world unit a pixel through a camera of size 360, whatever the raster's pixels.
    camera(360);
    SpriteRenderer* r = sprite("art/size0");
    // The sprite is centred on its position: 120 by 80 at the origin reaches 60 and 40 to each
    // side.
    EXPECT_EQ(r->worldBounds(), Rect({-60, -40}, {60, 40}));
    engine->step();
    const Rect lit = litBounds(renderToImage(1280, 720));
    EXPECT_NEAR(lit.width() + 1, 120, 2);
    EXPECT_NEAR(lit.height() + 1, 80, 2);
    EXPECT_NEAR(lit.center().x, 640, 1.5f);
    EXPECT_NEAR(lit.center().y, 360, 1.5f);
}

TEST_F(VectorArtFixture, ABrokenDrawingLogsOnceAndDrawsNothing) {
    content.write("art/Broken.svg", "this is not a drawing <svg");
    content.write("scenes/Main.json", R"({"objects": [
      {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "art/Broken"}]},
      {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "art/Broken"}]}]})");
    // Only lines logged from here on may count, as the test expects exactly one.
    Log::clear();
    cfg.loadMainScene = true;
    // The old engine is destroyed first. With the assignment alone, the new one would be built
    // while the old one was still alive.
    engine.reset();
    engine = std::make_unique<Engine>(cfg);
    camera(360);
    // With objects A and B of the scene, these two loads make four requests for the same bad file,
    // and together they may log a single line.
    EXPECT_FALSE(Sprite::load("art/Broken"));
    EXPECT_FALSE(Texture::load("art/Broken"));
    engine->step(3);
    const Rect lit = litBounds(renderToImage(320, 180));
    EXPECT_TRUE(lit.empty()) << "nothing is drawn";
    int lines = 0;
    for (const LogLine& l : Log::lines()) lines += l.text.find("Broken") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line names the file";
    ASSERT_NE(engine->find("A"), nullptr) << "the scene builds with the sprite left empty";
    EXPECT_FALSE(engine->find("A")->getComponent<SpriteRenderer>()->sprite);
}

// The scale is the screen's pixels per world unit times a margin of 1.25. The band texture is held
// throughout, to show that the same object receives the new pixels.
TEST_F(VectorArtFixture, DrawingsAreRasterisedForTheScreenAndAgainOnlyWhenItChangesEnough) {
    content.write("art/Rise.svg", filledSvg(R"(width="120" height="80")"));
    Camera* cam = camera(180);  // 720 pixels over 360 world units: 2 a unit, 2.5 with the margin
    SpriteRenderer* r = sprite("art/Rise");
    TexturePtr band = Texture::load("art/Rise");
    engine->step();
    EXPECT_FLOAT_EQ(VectorArt::scale(), 2.5f);
    renderToImage(320, 180);  // a picture of any size leaves the scale to the screen
    EXPECT_FLOAT_EQ(VectorArt::scale(), 2.5f);
    // 120 by 80 units at 2.5 pixels each.
    EXPECT_EQ(r->sprite->rect.size(), Vec2(300, 200));
    EXPECT_EQ(band->width(), 300);
    const int rasterised = VectorArt::rasterisations();

    cam->orthographicSize = 90;  // the follow camera zooms: the normal zoom is what counts
    Screen::setSize(1400, 788);  // a window a tenth larger
    // If the zoom of this moment counted, 788 pixels over 180 units would ask for well over 5 a
    // unit. At the normal zoom it is 788 / 360 * 1.25, about 2.74, too near 2.5 to rasterise
    // again.
    engine->step(2);
    renderToImage(320, 180);
    EXPECT_FLOAT_EQ(VectorArt::scale(), 2.5f);
    EXPECT_EQ(VectorArt::rasterisations(), rasterised) << "nothing is rasterised again for small changes";

    const uint32_t version = band->version();
    Screen::setSize(2560, 1440);  // twice the pixels: twice the scale
    engine->step();
    // 1440 pixels over the normal 360 units are 4 a unit, 5 with the margin, so the 120 units
    // become 600 pixels.
    EXPECT_FLOAT_EQ(VectorArt::scale(), 5.0f);
    EXPECT_GT(band->version(), version);
    EXPECT_EQ(band->width(), 600);
    EXPECT_EQ(band->artSize(), Vec2(120, 80));
    cam->orthographicSize = 360;
    Screen::setSize(1280, 720);  // back at 1.25 a unit: rasterised again smaller
    Image img = renderToImage(1280, 720);
    EXPECT_EQ(r->sprite->rect.size(), Vec2(600, 400)) << "a sprite takes its new pixels when it is drawn";
    engine->step(3);  // the camera's zoom has settled
    img = renderToImage(1280, 720);
    EXPECT_FLOAT_EQ(VectorArt::scale(), 2.5f);
    EXPECT_EQ(r->sprite->rect.size(), Vec2(300, 200));
    EXPECT_EQ(r->sprite->size(), Vec2(120, 80));
    // The view is now 720 units over 720 pixels, so the 300 pixel raster is drawn shrunk to 120;
    // the tolerance leaves room for softened edges.
    const Rect lit = litBounds(img);
    EXPECT_NEAR(lit.width() + 1, 120, 3) << "drawn at its world size through the zoomed-out camera";
}

// Three drawings of one colour each share one page, each in its own rectangle with a ring of clear
// gutter, so that smooth sampling at one sprite's edge never picks up its neighbour.
TEST_F(VectorArtFixture, TheAtlasKeepsDrawingsApart) {
    // Pure primaries make any mixing visible: a pixel holding one drawing's colour alone has
    // channels that sum to exactly 1.
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 3; ++i) {
        const std::string path = "art/Tile" + std::to_string(i);
        content.write(path + ".svg",
                      filledSvg("width=\"" + std::to_string(20 + 10 * i) + "\" height=\"16\"", colours[i]));
        sprites.push_back(Sprite::load(path));
    }
    camera(180);
    engine->step();
    VectorArt::prepare();
    ASSERT_EQ(VectorArt::pages().size(), 1u);
    const Image& page = VectorArt::pages()[0]->image();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Sprite& s = *sprites[i];
        EXPECT_EQ(s.texture, VectorArt::pages()[0]);
        // The rectangle's maximum is exclusive: the last drawn column is x1 - 1, so x1 - 1 + ring
        // lies ring pixels outside, just as x0 - ring does on the other side.
        const int x0 = static_cast<int>(s.rect.min.x), y0 = static_cast<int>(s.rect.min.y);
        const int x1 = static_cast<int>(s.rect.max.x), y1 = static_cast<int>(s.rect.max.y);
        const Color inside = page.pixel((x0 + x1) / 2, (y0 + y1) / 2);
        EXPECT_EQ(inside.a, 1.0f);
        EXPECT_EQ(inside.r + inside.g + inside.b, 1.0f);
        for (int ring = 1; ring <= VectorArt::kGutter; ++ring) {
            // The run starts and ends ring pixels beyond the drawing, so the corners of the gutter
            // are checked too.
            for (int x = x0 - ring; x < x1 + ring; ++x) {
                EXPECT_EQ(page.pixel(x, y0 - ring).a, 0.0f) << x;
                EXPECT_EQ(page.pixel(x, y1 - 1 + ring).a, 0.0f) << x;
            }
            for (int y = y0 - ring; y < y1 + ring; ++y) {
                EXPECT_EQ(page.pixel(x0 - ring, y).a, 0.0f) << y;
                EXPECT_EQ(page.pixel(x1 - 1 + ring, y).a, 0.0f) << y;
            }
        }
        // The gutter next to the drawing carries its colour, clear, so smooth sampling keeps it.
        const Color beside = page.pixel(x0 - 1, (y0 + y1) / 2);
        EXPECT_EQ(beside.r, inside.r);
        EXPECT_EQ(beside.g, inside.g);
        // Comparing with earlier sprites alone meets each pair once. The half pixel taken off lets
        // two drawings lie exactly one gutter apart, sharing the clear space between them.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(s.rect.expanded(VectorArt::kGutter - 0.5f).overlaps(sprites[j]->rect));
    }
}

// Sprites of three drawings and shapes between them, in several orders: the picture drawn with
// neighbouring batches merged is the picture drawn batch by batch, in fewer calls.
TEST_F(VectorArtFixture, MergedDrawCallsDrawTheSamePictureInFewerCalls) {
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    for (int i = 0; i < 3; ++i)
        content.write("art/Mix" + std::to_string(i) + ".svg",
                      filledSvg(R"(width="40" height="40")", colours[i]));
    camera(360);
    // Neighbours are 19 units apart but 40 wide, so they overlap, and each uses another drawing
    // than the one before. A merge that changed the order of overlapping sprites would change the
    // picture.
    for (int i = 0; i < 60; ++i) {
        SpriteRenderer* s = sprite(("art/Mix" + std::to_string(i % 3)).c_str(),
                                   {static_cast<float>(-600 + 19 * i), static_cast<float>((i % 5) * 13), 0});
        s->sortingOrder = i / 20;
        auto* shape = engine->createObject("shape")->addComponent<ShapeRenderer>();
        shape->transform().setPosition({static_cast<float>(-590 + 19 * i), 20, 0});
        shape->size = {14, 50};
        shape->color = {1, 1, static_cast<float>(i % 4) / 4, 1};
        // Shapes go through the orders 0, 1, 2 twice while sprites go through them once, so the
        // two kinds interleave differently along the row: at i = 25 the sprite has order 1 and the
        // shape order 2.
        shape->sortingOrder = (i / 10) % 3;
    }
    // A known overlap: red over white over blue at one spot, whatever the merging.
    SpriteRenderer* top = sprite("art/Mix0", {0, -200, 0});
    // The three squares lie well below the row. Red covers x from -20 to 20, white from -10 to 30
    // and blue from 0 to 40, with red in front and blue at the back.
    top->sortingOrder = 5;
    auto* middle = engine->createObject("middle")->addComponent<ShapeRenderer>();
    middle->transform().setPosition({10, -200, 0});
    middle->size = {40, 40};
    middle->sortingOrder = 4;
    SpriteRenderer* bottom = sprite("art/Mix2", {20, -200, 0});
    bottom->sortingOrder = 3;
    engine->step();

    RenderModule& render = *RenderModule::current();
    // Both pictures are taken without a step between them, so the merging is all that differs. The
    // batch count is read straight after each picture because it describes the last one drawn.
    render.setMergeBatches(false);
    const Image apart = renderToImage(1280, 720);
    const size_t callsApart = render.lastStats().batches;
    render.setMergeBatches(true);
    const Image merged = renderToImage(1280, 720);
    const size_t callsMerged = render.lastStats().batches;
    EXPECT_TRUE(apart.rgba == merged.rgba) << "the same picture";
    EXPECT_LT(callsMerged * 2, callsApart) << callsMerged << " calls merged, " << callsApart << " apart";
    // At x = -5 red lies over white, at 25 white lies over blue beyond red's edge, and at 35 blue
    // is alone. World y -200 is row 560.
    const Color red = merged.pixel(640 - 5, 360 + 200), white = merged.pixel(640 + 25, 360 + 200),
                blue = merged.pixel(640 + 35, 360 + 200);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g + red.b, 0.1f);
    EXPECT_GT(white.r + white.g + white.b, 2.9f);
    EXPECT_GT(blue.b, 0.9f);
    EXPECT_LT(blue.r + blue.g, 0.1f);
}

}  // namespace
