// The registry: the distance from the dragon, the templates and materials it holds, the lazy
// templates, and the menu textures it releases for a run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "services/ObiektyManager.h"
#include "support/TempContent.h"

namespace {

TEST(ObiektyManagerDistance, FromTheDragonOr500WithoutOne) {
    sky::test::HeadlessGame game;
    // Chosen for a whole-number result: with the dragon at the origin the distance is the root of
    // 30² + 40², which is 50.
    const sky::Vec3 p{30, 40, 0};
    EXPECT_FLOAT_EQ(ObiektyManager::OdlegloscOdP(p), 500) << "no run controller";

    auto* master = game.engine().createObject("Master")->addComponent<Master>();
    // Having a controller isn't enough; while its Player is unset the fallback of 500 still
    // applies.
    EXPECT_FLOAT_EQ(ObiektyManager::OdlegloscOdP(p), 500) << "no dragon yet";

    sky::SceneObject* dragon = game.engine().createObject("Dragon");
    // The registry gets the dragon's position through this pointer. The new object stands at the
    // origin, as the distance of 0 below confirms.
    master->Player = &dragon->transform();
    EXPECT_FLOAT_EQ(ObiektyManager::OdlegloscOdP(p), 50);
    EXPECT_FLOAT_EQ(ObiektyManager::OdlegloscOdP({0, 0, 0}), 0) << "at the dragon";
    EXPECT_FLOAT_EQ(ObiektyManager::OdlegloscOdP({0, 0, -20}), 20) << "depth counts";

    game.engine().destroy(dragon);
    // A frame is run after the destroy call before the distance is asked for again. The test
    // doesn't clear Player itself, so a destroyed dragon has to count as none without help from
    // the caller.
    game.step();
    EXPECT_FLOAT_EQ(ObiektyManager::OdlegloscOdP(p), 500) << "the dragon is gone";
}

TEST(ObiektyManagerContent, TheMainSceneGivesEveryTemplateTheGameSpawns) {
    sky::test::HeadlessGame game;
    game.step();
    ObiektyManager& registry = *ObiektyManager::instance;
    // Pairs each reference with its name so that a failure says which template is absent. Pointers
    // are stored, so the check reads the registry's own members and not copies.
    const std::pair<const char*, const sky::TemplateRef*> held[] = {
        {"Partikle_puff", &registry.Partikle_puff},   {"Partikle_blood", &registry.Partikle_blood},
        {"KrewSprite", &registry.KrewSprite},         {"KrewBigSprite", &registry.KrewBigSprite},
        {"PartiklePExplo", &registry.PartiklePExplo}, {"PartiklePExplo2", &registry.PartiklePExplo2},
        {"Wykrzyknik", &registry.Wykrzyknik},         {"CzDomek", &registry.CzDomek},
        {"PartDrewno_", &registry.PartDrewno_},       {"PartStone_", &registry.PartStone_},
        {"RycerzDeth", &registry.RycerzDeth},         {"PartOwca_", &registry.PartOwca_},
        {"ExploSpalony", &registry.ExploSpalony},     {"Plamka", &registry.Plamka},
        {"PlamkaGrad", &registry.PlamkaGrad},         {"Bonus_1", &registry.Bonus_1},
    };
    for (auto [name, ref] : held) EXPECT_TRUE(*ref && ref->get()) << name;
    // These three are reached through a call, not a member, so reading them here also triggers
    // their first load.
    EXPECT_TRUE(registry.PartDSmal().get());
    EXPECT_TRUE(registry.PartDym().get());
    EXPECT_TRUE(registry.PExploLiscie().get());
    // Compares pointers: the registry must hold the same shared material that a lookup by name
    // gives, not an equal copy.
    EXPECT_EQ(registry.MenuTlo, sky::Material::named("MenuTloM"));
    EXPECT_EQ(registry.Cyfry_FontM, sky::Material::named("Cyfry_Font/CyfryFont/Cyfry_FontM"));
    for (const sky::LogLine& line : game.log()) EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
}

TEST(ObiektyManagerLazy, ATemplateLoadsOnFirstReadAndAMissingOneReadsAsNone) {
    // Declared before the game so that it is destroyed after it, and the directory lasts as long
    // as the game that uses it.
    testsupport::TempContent content;
    content.write("scenes/Main.json",
                  R"({"objects": [{"name": "Registry", "components": [{"type": "ObiektyManager"}]}]})");
    content.write("Prefab/Meteor.json", R"({"name": "Meteor"})");
    content.write("Prefab/PExploLiscie.json", R"({"name": "PExploLiscie"})");
    content.write("text/zh-Hans.json", R"({"rows": {}})");
    sky::test::GameOptions options;
    options.contentDir = content.dir();
    sky::test::HeadlessGame game(options);
    ObiektyManager& registry = *ObiektyManager::instance;

    // The plain pointer is kept to show below that a second read gives the same template and
    // doesn't load another one.
    const sky::Template* meteor = registry.Meteor().get();
    ASSERT_TRUE(meteor);
    EXPECT_EQ(meteor->path(), "Prefab/Meteor");
    EXPECT_EQ(registry.Meteor().get(), meteor) << "kept after the first read";
    EXPECT_TRUE(registry.PExploLiscie());

    EXPECT_FALSE(registry.BombaNuke()) << "no such template";
    EXPECT_FALSE(registry.BombaNuke()) << "still none, asked again";
    // A missing template leaves its path in the log, which is how a wrong name can be traced when
    // the read itself just gives none.
    EXPECT_TRUE(game.logContains("Prefab/BombaNuke"));
    // Templates that are missing from this content are none, never a crash.
    EXPECT_FALSE(registry.PartiklePExplo);
}

TEST(ObiektyManagerAtlas, TheMenuTexturesAreReleasedForARunAndLoadedBack) {
    sky::test::HeadlessGame game;
    // Small generated textures stand in for image files. They must be registered under these names
    // before LoadTextureAtlas runs, or the materials would have nothing to pick up.
    sky::Texture::registerGenerated("MenuTloT", sky::Texture::generate("MenuTloT", 2, 2, [](float, float) {
                                        return sky::Color::white();
                                    }));
    sky::Texture::registerGenerated(
        "Cyfry_Font/Cyfry_0",
        sky::Texture::generate("Cyfry_0", 2, 2, [](float, float) { return sky::Color::black(); }));
    ObiektyManager& registry = *ObiektyManager::instance;
    registry.LoadTextureAtlas();
    const sky::Texture* menu = registry.MenuTlo->mainTexture.get();
    const sky::Texture* digits = registry.Cyfry_FontM->mainTexture.get();
    // Without both textures present at the start, the checks for their release would pass with
    // nothing released.
    ASSERT_TRUE(menu && digits);

    registry.UnloadTextureAtlas();
    // The material itself stays in place and loses just its texture, so code that holds the
    // material can go on using the pointer.
    EXPECT_FALSE(registry.MenuTlo->mainTexture);
    EXPECT_FALSE(registry.Cyfry_FontM->mainTexture);
    registry.LoadTextureAtlas();
    // The same texture object must come back, and it must go to the material it was taken from.
    EXPECT_EQ(registry.MenuTlo->mainTexture.get(), menu);
    EXPECT_EQ(registry.Cyfry_FontM->mainTexture.get(), digits);
}

}  // namespace
