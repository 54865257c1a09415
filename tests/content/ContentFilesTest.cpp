// Every scene and template the game ships decodes without a content error.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "support/TempContent.h"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = SKY_CONTENT_DIR;

std::vector<fs::path> jsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(ContentFiles, EverySceneDecodes) {
    sky::ContentLoader loader(kContent);
    auto scenes = jsonFilesUnder(kContent / "scenes");
    ASSERT_FALSE(scenes.empty());
    for (auto& file : scenes) {
        std::vector<std::string> errors;
        auto scene = loader.loadScene(file.stem().string(), &errors);
        EXPECT_NE(scene, nullptr) << file;
        for (auto& e : errors) ADD_FAILURE() << e;
    }
}

TEST(ContentFiles, EveryTemplateDecodes) {
    sky::ContentLoader loader(kContent);
    auto templates = jsonFilesUnder(kContent / "Prefab");
    ASSERT_FALSE(templates.empty());
    for (auto& file : templates) {
        std::string resource = fs::relative(file, kContent).replace_extension().generic_string();
        std::vector<std::string> errors;
        auto t = loader.loadTemplate(resource, &errors);
        EXPECT_NE(t, nullptr) << resource;
        for (auto& e : errors) ADD_FAILURE() << e;
    }
}

TEST(ContentFiles, TheMainSceneBootsWithoutErrors) {
    const testsupport::TempFolder data("skyburrow-content-test");
    sky::EngineConfig cfg;
    cfg.dataDir = data.dir();
    sky::Log::clear();
    sky::Log::setEcho(false);
    {
        sky::Engine engine(cfg);
        engine.step(120);
    }
    sky::Log::setEcho(true);
    for (auto& line : sky::Log::lines())
        if (line.level == sky::LogLevel::Error) ADD_FAILURE() << line.text;
}
