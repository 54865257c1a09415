// Content sets the presentation components' fields by name, resource path and object path.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "support/TempContent.h"

using namespace sky;

namespace {

// Loads one scene that gives enums by name, colours as hex text or arrays, pictures by resource
// path and other objects by object path, then reads the values back from the live components.
// Children are looked up by their full path, such as "Canvas/Title".
TEST(PresentationContent, FieldsLoadByNameAndPath) {
    testsupport::TempContent c;
    std::filesystem::create_directories(c.dir() / "Sprites");
    // The picture has to be on disk before the engine is built, since the constructor already
    // loads the main scene and resolves the paths in it. It is 8 by 4 pixels, so the sprite's
    // "#0,0,4,4" cuts out a part that differs in size from the whole.
    ASSERT_TRUE(Image(8, 4, Color::green()).savePng((c.dir() / "Sprites" / "Bar.png").string()));
    c.write("scenes/Main.json", R"({"objects": [
      {"name": "Kamera2d", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 180, "cullingMask": 4294967263, "backgroundColor": "#4080C0"},
        {"type": "AudioListener"}]},
      {"name": "KameraGui", "layer": 5, "components": [
        {"type": "Camera", "orthographicSize": 360, "depth": 1, "clearFlags": "DepthOnly", "cullingMask": 32}]},
      {"name": "Coin", "components": [
        {"type": "ShapeRenderer", "shape": "Circle", "radius": 12, "color": "#FFD700", "sortingOrder": 3, "material": "Gold"},
        {"type": "SpriteRenderer", "sprite": "Sprites/Bar#0,0,4,4", "flipX": true}]},
      {"name": "Ground", "components": [
        {"type": "MeshRenderer", "points": [[0, 0], [100, 0], [50, 80]], "edgeWidth": 6, "edgeColor": [0, 1, 0, 1],
         "edgeTexture": "Sprites/Bar", "edgeTextureLength": 48, "feather": 1.5, "featherAllAround": true}]},
      {"name": "Canvas", "layer": 5, "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                      "offsetMin": [0, 0], "offsetMax": [0, 0]}],
       "children": [
        {"name": "Title", "layer": 5, "components": [
          {"type": "UILabel", "text": "等级 {0}", "fontSize": 40, "alignment": "Left", "font": ""}]},
        {"name": "Life", "layer": 5, "components": [
          {"type": "UISprite", "fillAmount": 0.25, "fillMethod": "Radial360", "sprite": "Builtin/White"}]},
        {"name": "Play", "layer": 5, "components": [
          {"type": "UIImage"}, {"type": "UIButton", "target": "Kamera2d", "method": "Play", "argument": "x"}]},
        {"name": "Tab", "layer": 5, "components": [
          {"type": "UIToggle", "group": 2, "isOn": true, "activate": ["Canvas/Title"]}]}
      ]}
    ]})");
    EngineConfig cfg;
    cfg.contentDir = c.dir();
    Engine engine(cfg);
    engine.step();
    ASSERT_NE(engine.find("Kamera2d"), nullptr);
    auto* world = engine.find("Kamera2d")->getComponent<Camera>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Camera::main(), world);
    // The mask 4294967263 is all 32 bits but bit 5 (4294967295 - 32), so this camera leaves out
    // layer 5, while the other camera's mask of 32 is bit 5 alone. That split is why topmostFor(5)
    // must give the overlay camera below.
    EXPECT_FALSE(world->shows(5));
    // The last pair of hex digits is blue: C0 is 192, and 192 / 255 is about 0.7529.
    EXPECT_NEAR(world->backgroundColor.b, 0.7529f, 1e-3f);
    auto* gui = engine.find("KameraGui")->getComponent<Camera>();
    EXPECT_EQ(gui->clearFlags, ClearFlags::DepthOnly);
    EXPECT_EQ(Camera::topmostFor(5), gui);
    auto* coin = engine.find("Coin")->getComponent<ShapeRenderer>();
    EXPECT_EQ(coin->shape, ShapeKind::Circle);
    EXPECT_EQ(coin->material, Material::named("Gold"));
    auto* sprite = engine.find("Coin")->getComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite->sprite);
    // The size is that of the 4 by 4 part named after the #, not of the 8 by 4 file.
    EXPECT_EQ(sprite->sprite->size(), Vec2(4, 4));
    EXPECT_TRUE(sprite->flipX);
    auto* ground = engine.find("Ground")->getComponent<MeshRenderer>();
    EXPECT_EQ(ground->points.size(), 3u);
    EXPECT_EQ(ground->edgeTexture, Texture::find("Sprites/Bar"));
    EXPECT_EQ(ground->edgeTextureLength, 48);
    EXPECT_EQ(ground->feather, 1.5f);
    EXPECT_TRUE(ground->featherAllAround);
    auto* title = engine.find("Canvas/Title")->getComponent<UILabel>();
    EXPECT_EQ(title->alignment, TextAlign::Left);
    EXPECT_TRUE(title->font);
    EXPECT_EQ(engine.find("Canvas/Life")->getComponent<UISprite>()->fillMethod, FillMethod::Radial360);
    auto* play = engine.find("Canvas/Play")->getComponent<UIButton>();
    // Content gave the target as a path; it must resolve to the very object that find returns.
    EXPECT_EQ(play->target.get(), engine.find("Kamera2d"));
    EXPECT_EQ(play->argument, "x");
    EXPECT_TRUE(title->object().activeSelf());  // the toggle that is on keeps its page shown
    // The canvas spans the overlay camera's view.
    EXPECT_EQ(engine.find("Canvas")->getComponent<UIRect>()->worldRect(), Rect({-640, -360}, {640, 360}));
}

TEST(PresentationContent, BadValuesNameTheFileAndField) {
    testsupport::TempContent c;
    c.write("scenes/Main.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ShapeRenderer", "shape": "Hexagon"}]},
      {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Nothing"}]}]})");
    // Messages left by tests run earlier in the same process could satisfy the checks below, so
    // the log is emptied before the engine reads the scene.
    Log::clear();
    EngineConfig cfg;
    cfg.contentDir = c.dir();
    Engine engine(cfg);
    // Both faults must be in the log after one load, so reading goes on past the first bad field.
    // No frame is stepped: building the engine is enough to report them.
    EXPECT_TRUE(Log::contains("expected one of Rectangle, Circle, Polygon, Capsule"));
    EXPECT_TRUE(Log::contains("no texture \"Sprites/Nothing\""));
    EXPECT_EQ(engine.find("A"), nullptr);  // a faulty file builds nothing
}

}  // namespace
