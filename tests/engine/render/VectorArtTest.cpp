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
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + "><rect x=\"-1000\" y=\"-1000\" " +
           "width=\"4000\" height=\"4000\" fill=\"" + fill + "\"/></svg>";
}

struct VectorArtFixture : ::testing::Test {
    VectorArtFixture() {
        Texture::clearCache();
        cfg.loadMainScene = false;
        cfg.contentDir = content.dir();
        engine = std::make_unique<Engine>(cfg);
    }
    ~VectorArtFixture() override { Texture::clearCache(); }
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
        Rect r = Rect::none();
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y).r > 0.5f)
                    r = r.including(Vec2{static_cast<float>(x), static_cast<float>(y)});
        return r;
    }
    testsupport::TempContent content;
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
};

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
        const std::string path = "art/size" + std::to_string(n++);
        content.write(path + ".svg", filledSvg(c.root));
        SpritePtr s = Sprite::load(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size(), c.size);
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

    // On screen: one world unit a pixel through a camera of size 360, whatever the raster's pixels.
    camera(360);
    SpriteRenderer* r = sprite("art/size0");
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
    Log::clear();
    cfg.loadMainScene = true;
    engine.reset();
    engine = std::make_unique<Engine>(cfg);
    camera(360);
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

}  // namespace
