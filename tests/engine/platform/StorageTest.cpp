#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Core.h"
#include "engine/platform/Storage.h"
#include "engine/testing/HeadlessGame.h"

using namespace sky;
namespace fs = std::filesystem;

namespace {
fs::path tempDir() {
    std::string pattern = (fs::temp_directory_path() / "skyburrow-storage-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}
}  // namespace

TEST(StorageTest, ReplaceKeepsTheOldFileAsBackupAndSurvivesAFailedWrite) {
    fs::path dir = tempDir();
    fs::path file = dir / "Q_Game.XML";
    ASSERT_TRUE(replaceFileSafely(file, "first"));
    ASSERT_TRUE(replaceFileSafely(file, "second"));
    EXPECT_EQ(*readWholeFile(file), "second");
    EXPECT_EQ(*readWholeFile(dir / "Q_Game.XML.bak"), "first");
    // A write that cannot complete (here the temporary file cannot be made) leaves the file alone.
    fs::create_directory(dir / "Q_Game.XML.tmp");
    EXPECT_FALSE(replaceFileSafely(file, "third"));
    EXPECT_EQ(*readWholeFile(file), "second");
    EXPECT_TRUE(Log::contains("could not write"));
    fs::remove_all(dir);
}

TEST(StorageTest, PrefsPersistAcrossRunsAndKeepTheirTypes) {
    fs::path dir = tempDir();
    {
        test::GameOptions o;
        o.dataDir = dir;
        o.loadMainScene = false;
        test::HeadlessGame g(o);
        Prefs::setInt("StartAdsTime", 1);
        Prefs::setFloat("volume", 0.5f);
        Prefs::setString("FinishTut", "yes");
        g.step();  // written at the end of the frame
    }
    test::GameOptions o;
    o.dataDir = dir;
    o.loadMainScene = false;
    test::HeadlessGame g(o);
    EXPECT_EQ(Prefs::getInt("StartAdsTime"), 1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::getString("FinishTut"), "yes");
    EXPECT_EQ(Prefs::getInt("FinishTut", -1), -1);  // a key of another type reads as the fallback
    EXPECT_EQ(Prefs::getInt("missing", 7), 7);
    fs::remove_all(dir);
}

TEST(StorageTest, ADamagedStoreStartsEmptyAndIsOnlyReplacedByTheNextWrite) {
    fs::path dir = tempDir();
    std::ofstream(dir / "prefs.json") << "{ not json";
    test::GameOptions o;
    o.dataDir = dir;
    o.loadMainScene = false;
    test::HeadlessGame g(o);
    EXPECT_TRUE(g.logContains("is damaged"));
    EXPECT_FALSE(Prefs::hasKey("anything"));
    g.step(3);
    EXPECT_EQ(*readWholeFile(dir / "prefs.json"), "{ not json");
    Prefs::setInt("k", 2);
    g.step();
    EXPECT_NE(*readWholeFile(dir / "prefs.json"), "{ not json");
    fs::remove_all(dir);
}
