// Every scene and template the game ships decodes without a content error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "support/TempContent.h"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = SKY_CONTENT_DIR;

// Gives the regular files under dir, subfolders included, whose extension is in the list. A
// missing folder gives an empty list instead of an exception, so each caller asserts that the list
// is not empty; otherwise its loop would pass without checking anything.
std::vector<fs::path> filesUnder(const fs::path& dir, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), e.path().extension()) != extensions.end())
            out.push_back(e.path());
    // Directory iteration has no specified order; sorting makes failures come out in the same
    // order on each run.
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<fs::path> jsonFilesUnder(const fs::path& dir) {
    return filesUnder(dir, {".json"});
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
        // The loader can hand back a scene and still have collected errors, so both are checked.
        // These failures are not fatal, and the loop goes on to the remaining files.
        for (auto& e : errors) ADD_FAILURE() << e;
    }
}

TEST(ContentFiles, EveryTemplateDecodes) {
    sky::ContentLoader loader(kContent);
    auto templates = jsonFilesUnder(kContent / "Prefab");
    ASSERT_FALSE(templates.empty());
    for (auto& file : templates) {
        // The loader takes a path relative to content, without extension and with forward slashes:
        // Prefab/Woz.json becomes Prefab/Woz.
        std::string resource = fs::relative(file, kContent).replace_extension().generic_string();
        std::vector<std::string> errors;
        auto t = loader.loadTemplate(resource, &errors);
        EXPECT_NE(t, nullptr) << resource;
        for (auto& e : errors) ADD_FAILURE() << e;
    }
}

// A picture that does not decode draws as nothing: every PNG and SVG in content must give pixels, and
// an SVG a size that a texture can hold at the largest scale the screen asks for.
TEST(ContentFiles, EveryPictureLoads) {
    const auto pictures = filesUnder(kContent, {".png", ".svg"});
    ASSERT_FALSE(pictures.empty());
    // The log is shared, so earlier lines must go or the check at the end would blame these
    // pictures for them.
    sky::Log::clear();
    for (auto& file : pictures) {
        const bool svg = file.extension() == ".svg";
        const sky::Image image =
            svg ? sky::Image::loadSvg(file.string()) : sky::Image::loadPng(file.string());
        EXPECT_FALSE(image.empty()) << file;
        if (svg) {
            EXPECT_LE(std::max(image.width, image.height), 2048) << file << " is drawn too large";
            size_t covered = 0;
            // Byte 3 of each four is alpha. An SVG can have a size and yet be wholly transparent,
            // which empty() does not catch.
            for (size_t i = 3; i < image.rgba.size(); i += 4) covered += image.rgba[i] > 0;
            EXPECT_GT(covered, 0u) << file << " draws nothing";
        }
    }
    for (auto& line : sky::Log::lines())
        if (line.level == sky::LogLevel::Error) ADD_FAILURE() << line.text;
}

TEST(ContentFiles, TheMainSceneBootsWithoutErrors) {
    // Declared before the engine, so the folder outlives it.
    const testsupport::TempFolder data("skyburrow-content-test");
    sky::EngineConfig cfg;
    cfg.dataDir = data.dir();
    sky::Log::clear();
    sky::Log::setEcho(false);
    {
        // The inner scope destroys the engine before the log is read, so errors logged during
        // shutdown count too.
        sky::Engine engine(cfg);
        engine.step(120);
    }
    sky::Log::setEcho(true);
    for (auto& line : sky::Log::lines())
        if (line.level == sky::LogLevel::Error) ADD_FAILURE() << line.text;
}
