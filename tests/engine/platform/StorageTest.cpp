/*
 * Checks safe file replacement and the Prefs store built on files. Prefs setters change values in
 * memory, and a frame's end writes them to disk if something changed, so the tests step the game
 * before they look at the file. A HeadlessGame stands for one run of the program; two in turn on
 * the same data folder show what survives a restart. Failed writes are provoked by putting a
 * directory where the temporary file would go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/core/Core.h"
#include "engine/platform/Storage.h"
#include "engine/testing/HeadlessGame.h"
#include "support/TempContent.h"

using namespace sky;
namespace fs = std::filesystem;

TEST(StorageTest, ReplaceKeepsTheOldFileAsBackupAndSurvivesAFailedWrite) {
    const testsupport::TempFolder folder("skyburrow-storage");
    const fs::path& dir = folder.dir();
    fs::path file = dir / "Q_Game.XML";
    ASSERT_TRUE(replaceFileSafely(file, "first"));
    // The second write moves the earlier contents to the .bak file, which is why both texts can be
    // read back.
    ASSERT_TRUE(replaceFileSafely(file, "second"));
    EXPECT_EQ(*readWholeFile(file), "second");
    EXPECT_EQ(*readWholeFile(dir / "Q_Game.XML.bak"), "first");
    // A write that cannot complete (here the temporary file cannot be made) leaves the file alone.
    fs::create_directory(dir / "Q_Game.XML.tmp");
    EXPECT_FALSE(replaceFileSafely(file, "third"));
    EXPECT_EQ(*readWholeFile(file), "second");
    EXPECT_TRUE(Log::contains("could not write"));
}

TEST(StorageTest, PrefsPersistAcrossRunsAndKeepTheirTypes) {
    const testsupport::TempFolder folder("skyburrow-storage");
    const fs::path& dir = folder.dir();
    {
        // The inner scope ends the first run before the second begins, so the values read below
        // can come just from the shared folder.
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
}

TEST(StorageTest, ADamagedStoreStartsEmptyAndIsOnlyReplacedByTheNextWrite) {
    const testsupport::TempFolder folder("skyburrow-storage");
    const fs::path& dir = folder.dir();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // game reads it.
    std::ofstream(dir / "prefs.json") << "{ not json";
    test::GameOptions o;
    o.dataDir = dir;
    o.loadMainScene = false;
    test::HeadlessGame g(o);
    EXPECT_TRUE(g.logContains("is damaged"));
    EXPECT_FALSE(Prefs::hasKey("anything"));
    // Frames without a change must leave the damaged file as it is, so its contents can still be
    // recovered.
    g.step(3);
    EXPECT_EQ(*readWholeFile(dir / "prefs.json"), "{ not json");
    Prefs::setInt("k", 2);
    g.step();
    EXPECT_NE(*readWholeFile(dir / "prefs.json"), "{ not json");
}

TEST(StorageTest, PrefsAreWrittenOnlyWhenAValueReallyChanges) {
    test::GameOptions o;
    o.loadMainScene = false;
    test::HeadlessGame g(o);
    const fs::path file = Prefs::file();
    Prefs::setInt("StartAdsTime", 1);
    Prefs::setString("FinishTut", "yes");
    g.step();
    ASSERT_TRUE(fs::exists(file));

    // The file is gone; only a real change brings it back.
    fs::remove(file);
    // The rows build on each other and must keep this order. Storing 2 as a float counts as a
    // change although the int 2 was there, and deleting every key counts once, since the second
    // time the store is already empty.
    struct Case {
        const char* name;
        std::function<void()> write;
        bool changes;
    } cases[] = {
        {"the same int", [] { Prefs::setInt("StartAdsTime", 1); }, false},
        {"the same string", [] { Prefs::setString("FinishTut", "yes"); }, false},
        {"a key that is not there deleted", [] { Prefs::deleteKey("missing"); }, false},
        {"another int", [] { Prefs::setInt("StartAdsTime", 2); }, true},
        {"the same key as another type", [] { Prefs::setFloat("StartAdsTime", 2); }, true},
        {"every key deleted", [] { Prefs::deleteAll(); }, true},
        {"every key deleted again", [] { Prefs::deleteAll(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        g.step();
        EXPECT_EQ(fs::exists(file), c.changes);
        // Each row must start without the file, or its existence would say nothing about that
        // row's write.
        fs::remove(file);
    }
}

TEST(StorageTest, AStoreThatCannotBeWrittenSaysSoOnceAndIsTriedAgainAtTheNextChange) {
    test::GameOptions o;
    o.loadMainScene = false;
    test::HeadlessGame g(o);
    fs::path blocked = Prefs::file();
    blocked += ".tmp";
    // The directory is given a child so that it is not empty and cannot be cleared away by a plain
    // remove; remove_all is needed below.
    fs::create_directories(blocked / "in the way");
    Prefs::setInt("StartAdsTime", 1);
    // Five frames but one log line: a failed save is not tried again each frame, it waits for the
    // next change.
    g.step(5);
    auto failures = [&] {
        return std::count_if(g.log().begin(), g.log().end(), [](const LogLine& l) {
            return l.text.find("store was not saved") != std::string::npos;
        });
    };
    EXPECT_EQ(failures(), 1);

    fs::remove_all(blocked);
    Prefs::setInt("StartAdsTime", 2);
    g.step();
    // value_or turns a missing file into empty text, so the check fails cleanly instead of reading
    // an empty optional.
    EXPECT_NE(readWholeFile(Prefs::file()).value_or("").find("\"StartAdsTime\": 2"), std::string::npos);
    EXPECT_EQ(failures(), 1);
}
