/*
 * Exercises the save data through real files in a headless game's data folder: format, saving,
 * backup, damage, reset and the cloud copy. Most tests put a PlayerData into the live DataCR with
 * apply, run a save, load or reset, then compare both sides: snapshot for memory and decodeFile
 * for the disk. SaveZmienne counts itself in Kroki, so expected records are adjusted for that
 * before comparing. A scene load replaces the DataCR object; data() therefore looks up the
 * instance on each call, and a Ref to the old object turning false is how tests notice a reload.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/platform/Storage.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "screens/Okna.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using PlayerData = DataCR::PlayerData;

// Goes up from tests/services to tests, then down into fixtures/save. The path comes from
// __FILE__, so the sources must still be where they were compiled.
fs::path fixturePath(const char* name) {
    return fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "save" / name;
}

// A file that cannot be opened gives an empty vector and no error, so a caller that must tell the
// two apart has to check for empty.
Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that does not decode marks the test as failed but hands back a fresh record, so the
// caller can go on and still compare fields.
PlayerData decodeFile(const fs::path& file) {
    std::string error;
    auto data = PlayerData::decode(readBytes(file), error);
    EXPECT_TRUE(data) << error;
    return data.value_or(PlayerData{});
}

// A player well into the game: every member differs from its fresh value.
PlayerData seasoned() {
    PlayerData d;
    d.LevelExp = 7;
    d.TotalCoin = 10'004'210;
    d.CoinsRecord = 812;
    d.DistanceRecord = 2417;
    d.Intro = true;
    d.AudioOff = true;
    d.MusicOff = true;
    d.Tutorial = true;
    d.LikeFacebook = true;
    d.LikeTwitter = true;
    d.LikeYouTube = true;
    // The first and last of the fifty entries are set, so a list that is shifted or cut short
    // shows up in a comparison.
    d.SingleUseItems[0] = d.SingleUseItems[49] = true;
    d.UgradeItems[0] = 5;
    d.UgradeItems[1] = 3;
    d.UgradeItems[11] = 4;
    d.UpgradeEquipItem[2] = 2;
    d.UpgradeEquipItemBool[2] = true;
    d.MultipleItems[3] = 9;
    d.EquipItems[4] = true;
    d.EquipItemsBool[5] = true;
    d.WeightPowerUpRodz[6] = -6;
    d.AchivBool[14] = true;
    d.DistanceAchiveded = 1960;
    d.RemoveAdds = true;
    d.IleRazyEnd = 41;
    d.CoinDubler = true;
    d.StoredFlag = true;
    d.JakiJezyk = 3;
    d.PierwszyRazJezyk = true;
    d.TestPusta = true;
    d.Kroki = 57;
    d.Test[9] = 10;
    d.AskReview = true;
    // Holds multi-byte UTF-8 letters, so a length counted in characters instead of bytes would
    // break the round trip.
    d.DataCloud = "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87";
    d.ExtToalCoin = -2'000'000'000;
    d.BylaReklamaQv2 = true;
    return d;
}

// What a data reset leaves of `before`.
PlayerData resetFrom(const PlayerData& before) {
    // Starts from a fresh record and copies back only what a reset keeps; a newly added member is
    // therefore expected to be reset unless it is listed here.
    PlayerData d;
    d.RemoveAdds = before.RemoveAdds;
    d.CoinDubler = before.CoinDubler;
    d.StoredFlag = before.StoredFlag;
    d.JakiJezyk = before.JakiJezyk;
    // Comparing optionals tells an empty string from no string, so without this line the equality
    // checks after a reset would fail.
    d.DataCloud = "";
    return d;
}

std::size_t logSize() {
    return sky::Log::lines().size();
}

// data() dereferences the instance unchecked, so it may be used only while a scene with a DataCR
// is loaded.
class DataCRTest : public testing::Test {
protected:
    DataCR& data() { return *DataCR::instance; }
    fs::path file() const { return DataCR::saveFile(); }
    fs::path backup() const { return DataCR::backupFile(); }
    fs::path damagedFile() const { return DataCR::damagedFile(); }

    // What the next scene load does to the save data: a new DataCR, fresh until it is loaded.
    void reloadMainScene() {
        // The step lets the load take effect. References obtained from data() before this call
        // point to the old object and must not be used afterwards.
        sky::Engine::current().loadScene(0);
        game.step();
    }

    sky::test::HeadlessGame game;
};

// ---- The file's format ----------------------------------------------------------------------------

TEST_F(DataCRTest, FreshRecordMatchesTheGoldenFileByteForByte) {
    const Bytes bytes = data().snapshot().encode();
    const fs::path golden = fixturePath("fresh-record.bin");
    // With this variable set the fixture is rewritten first, so the comparison below then passes
    // by construction; it guards the format only when the variable is unset.
    if (std::getenv("SKY_WRITE_GOLDEN")) writeBytes(golden, bytes);
    const Bytes expected = readBytes(golden);
    ASSERT_FALSE(expected.empty()) << golden;
    EXPECT_EQ(bytes, expected) << "the save file's format changed; old saves must still load";

    // The golden file is also a save that loads: fresh values, member 25 set, no cloud string.
    PlayerData fresh;
    fresh.StoredFlag = true;
    EXPECT_EQ(decodeFile(golden), fresh);
}

// No time is advanced before the first check, because the game saves by itself shortly after
// start-up and the file would then exist.
TEST_F(DataCRTest, FirstStartHasNoFileAndItsFirstSaveHoldsKroki1) {
    ASSERT_FALSE(fs::exists(file()));
    const PlayerData before = data().snapshot();
    data().LoadZmienne();
    // Loading without a file must leave the fields alone and not count as a save: Kroki stays 0
    // here and becomes 1 only with the save below.
    EXPECT_EQ(data().snapshot(), before);
    EXPECT_EQ(data().Kroki, 0);

    data().SaveZmienne();
    PlayerData expected = before;
    expected.Kroki = 1;
    EXPECT_EQ(decodeFile(file()), expected);
    EXPECT_EQ(file(), game.dataDir() / "Q_Game.XML");
}

TEST_F(DataCRTest, EveryStoredValueSurvivesSaveAndReload) {
    const PlayerData saved = seasoned();
    data().apply(saved);
    data().SaveZmienne();
    reloadMainScene();
    // Makes sure the old values are really gone; otherwise the comparison after the load could
    // pass without anything having been read.
    ASSERT_EQ(data().LevelExp, 1) << "a new scene starts with fresh data";

    data().LoadZmienne();
    PlayerData expected = saved;
    // The save raised Kroki before writing it: 57 was applied, 58 is in the file and comes back.
    expected.Kroki = saved.Kroki + 1;
    EXPECT_EQ(data().snapshot(), expected);
    // Spot checks that tie the record's members to the fields of the same name.
    EXPECT_EQ(data().getTotalCoin(), 10'004'210);
    EXPECT_TRUE(data().getAudioOff());
    EXPECT_TRUE(data().getMusicOff());
    EXPECT_EQ(data().UgradeItems[11], 4);
    EXPECT_EQ(data().JakiJezyk, 3);
    EXPECT_EQ(data().Kroki, 58);
    EXPECT_TRUE(data().BylaReklamaQv2);
}

TEST_F(DataCRTest, FlagsSetWithoutASaveReachTheFileWithTheNextSave) {
    data().SaveZmienne();
    data().Tutorial = true;
    data().BylaReklamaQv2 = true;
    // Assigning a field changes memory only; the file still holds the earlier save.
    EXPECT_FALSE(decodeFile(file()).Tutorial);
    data().LevelExp = 2;
    data().SaveZmienne();
    const PlayerData stored = decodeFile(file());
    EXPECT_TRUE(stored.Tutorial);
    EXPECT_TRUE(stored.BylaReklamaQv2);
}

TEST_F(DataCRTest, ListsSavedShorterAreReadAtTheirFullSize) {
    // Lists whose _size is below their array's length, and both below what the game indexes.
    sky::nrbf::Record record = seasoned().toRecord();
    // Int lists keep three entries and bool lists one. After the load, UgradeItems[1] is still 3
    // because it lies inside the cut, while UgradeItems[11], which was 4, falls back to 0 in the
    // part that is filled up again. Without that filling, code that indexes up to 49 would read
    // past the end.
    for (sky::nrbf::Member& m : record.members) {
        if (auto* ints = std::get_if<sky::nrbf::List<std::int32_t>>(&m.value)) {
            ints->entries.resize(3);
            ints->capacity = 8;
        } else if (auto* bools = std::get_if<sky::nrbf::List<bool>>(&m.value)) {
            bools->entries.resize(1);
        }
    }
    writeBytes(file(), sky::nrbf::encode(record));
    data().LoadZmienne();
    EXPECT_EQ(data().SingleUseItems.size(), 50u);
    EXPECT_TRUE(data().SingleUseItems[0]);
    EXPECT_FALSE(data().SingleUseItems[49]);
    EXPECT_EQ(data().UgradeItems.size(), 50u);
    EXPECT_EQ(data().UgradeItems[1], 3);
    EXPECT_EQ(data().UgradeItems[11], 0);
    EXPECT_EQ(data().Test.size(), 10u);
}

// ---- Saves and resets -----------------------------------------------------------------------------

TEST_F(DataCRTest, KrokiCountsSavesAndTheResetStartsItAgain) {
    for (int n = 1; n <= 3; ++n) {
        data().SaveZmienne();
        EXPECT_EQ(decodeFile(file()).Kroki, n);
    }
    // The reset puts Kroki back to 0 and then saves, and that save makes it 1, in memory and in
    // the file alike.
    data().Delete();
    EXPECT_EQ(data().Kroki, 1);
    EXPECT_EQ(decodeFile(file()).Kroki, 1);
}

TEST_F(DataCRTest, StoredValuesAtTheEdgeOfTheirTypeSaveAndPlayWithoutOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    ASSERT_TRUE(PlayerManager::instance);
    struct Case {
        const char* name;
        int armour, kroki;
        // Kroki stops at the largest int instead of wrapping, while from the smallest it rises by
        // one as usual. Lives stay between 3 and 10 in both cases even though the stored armour
        // level is written unchanged.
        int lives, krokiAfterSave;
    } cases[] = {
        {"the largest armour level and save count", kMax, kMax, 10, kMax},
        {"the smallest", std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 3,
         std::numeric_limits<int>::min() + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().UgradeItems[0] = c.armour;
        data().Kroki = c.kroki;
        data().SaveZmienne();
        EXPECT_EQ(data().Kroki, c.krokiAfterSave);
        EXPECT_EQ(decodeFile(file()).Kroki, c.krokiAfterSave);
        EXPECT_EQ(decodeFile(file()).UgradeItems[0], c.armour);
        // Nothing but the save runs between setting the armour level and this check, so it is the
        // save that refreshes the life count.
        EXPECT_EQ(PlayerManager::instance->iloscLife, c.lives);
    }
}

TEST_F(DataCRTest, DeleteKeepsPurchasesMember25AndLanguageAndReloadsTheSceneAfterATenthOfASecond) {
    data().apply(seasoned());
    data().SaveZmienne();
    const PlayerData before = data().snapshot();

    // The Ref becomes false when its object is destroyed, which marks the moment the scene is
    // replaced.
    const sky::Ref<DataCR> old = DataCR::instance;
    const double start = sky::Time::time();
    data().Delete();

    PlayerData expected = resetFrom(before);
    expected.Kroki = 1;
    EXPECT_EQ(data().snapshot(), expected);
    EXPECT_FALSE(data().getAudioOff());
    EXPECT_FALSE(data().getMusicOff());
    // A reset leaves an empty cloud string where a fresh record holds none at all.
    EXPECT_EQ(decodeFile(file()), expected);
    EXPECT_EQ(decodeFile(file()).DataCloud, std::optional<std::string>(""));
    EXPECT_EQ(PlayerData{}.DataCloud, std::nullopt);

    // 0.08 s is just short of the delay, so the old object must still be there.
    game.advance(0.08);
    EXPECT_TRUE(old) << "the scene reloads only after 0.1 s";
    ASSERT_TRUE(game.stepUntil([&] { return !old; }, 1.0));
    // The reload can only happen on a frame, so two frames of 1/60 s, about 0.033 s, are allowed
    // either way.
    EXPECT_NEAR(sky::Time::time() - start, 0.1, 2.0 / 60);
    ASSERT_TRUE(DataCR::instance);
    EXPECT_EQ(data().LevelExp, 1);
}

// The reset applies only when a save file exists. Here none does, so the values stay, and the save
// that follows still raises Kroki from 57 to 58 and creates the file.
TEST_F(DataCRTest, DeleteWithoutAFileResetsNothingButSavesAndReloads) {
    data().apply(seasoned());
    const PlayerData before = data().snapshot();
    const sky::Ref<DataCR> old = DataCR::instance;
    data().Delete();

    PlayerData expected = before;
    expected.Kroki = before.Kroki + 1;
    EXPECT_EQ(data().snapshot(), expected);
    EXPECT_EQ(decodeFile(file()), expected);
    EXPECT_TRUE(game.stepUntil([&] { return !old; }, 0.2));
}

// ---- Damaged files --------------------------------------------------------------------------------

TEST_F(DataCRTest, DamagedOrForeignFilesChangeNothingAndLogOneLine) {
    data().apply(seasoned());
    data().SaveZmienne();
    const Bytes save = readBytes(file());
    // With a backup present the loads below would fall back to it and change the fields.
    fs::remove(backup());

    // What the fields hold when each damaged file is met: not what the file held.
    reloadMainScene();
    data().LevelExp = 4;
    data().setTotalCoin(321);
    data().UgradeItems[0] = 2;
    const PlayerData live = data().snapshot();

    // Overwrites bytes in place, so `to` must not be longer than `from`. Both class names used
    // here have 17 characters, which keeps the stored length valid and makes the name the only
    // thing wrong.
    auto patched = [&](std::string_view from, std::string_view to) {
        Bytes out = save;
        const auto at = std::search(out.begin(), out.end(), from.begin(), from.end());
        EXPECT_NE(at, out.end()) << from;
        if (at == out.end()) return out;
        std::copy(to.begin(), to.end(), at);
        return out;
    };
    PlayerData withoutMember = seasoned();
    sky::nrbf::Record renamed = withoutMember.toRecord();
    // Members are picked by position, so reordering the record would change which ones these
    // variants alter. They are encoded again afterwards, which gives well-formed files whose
    // content does not fit the expected class.
    renamed.members[28].name = "Krok";
    sky::nrbf::Record wrongType = withoutMember.toRecord();
    wrongType.members[0].value = true;
    sky::nrbf::Record nullList = withoutMember.toRecord();
    nullList.members[12].value = std::optional<std::vector<std::int32_t>>{};
    sky::nrbf::Record extraMember = withoutMember.toRecord();
    extraMember.members.push_back({"Extra", 1});
    Bytes trailing = save;
    trailing.push_back(0);

    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"class of another name", patched("DataCR+PlayerData", "DataCR+PlayerDat_")},
        {"member renamed", sky::nrbf::encode(renamed)},
        {"member of another type", sky::nrbf::encode(wrongType)},
        {"list written as a null array", sky::nrbf::encode(nullList)},
        {"35 members", sky::nrbf::encode(extraMember)},
        {"bytes after the end", trailing},
        {"a text file", Bytes{'<', '?', 'x', 'm', 'l', '?', '>'}},
        {"a lone list",
         readBytes(fs::path(__FILE__).parent_path().parent_path() / "fixtures/nrbf/list-int32.bin")},
    };
    // Tries every shorter length, from the empty file up to one byte missing. The full length is
    // left out because it is a good save.
    for (std::size_t n = 0; n < save.size(); ++n)
        cases.push_back({"cut to " + std::to_string(n) + " bytes", Bytes(save.begin(), save.begin() + n)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file(), c.bytes);
        // Counted after the file is written and just before the load, so the difference is what
        // the load itself logged.
        const std::size_t lines = logSize();
        data().LoadZmienne();
        // An ASSERT ends the test at the first bad case; with one case per byte of the save, an
        // EXPECT could repeat the same failure hundreds of times.
        ASSERT_EQ(data().snapshot(), live);
        ASSERT_EQ(logSize(), lines + 1);
        EXPECT_NE(sky::Log::lines().back().text.find("is damaged"), std::string::npos);
        ASSERT_EQ(readBytes(file()), c.bytes) << "a damaged file is left for the next save to back up";
    }

    // A folder where the file should be changes nothing either, and says what it is.
    fs::remove(file());
    fs::create_directory(file());
    data().LoadZmienne();
    EXPECT_EQ(data().snapshot(), live);
    EXPECT_NE(sky::Log::lines().back().text.find("is a directory"), std::string::npos);
}

TEST_F(DataCRTest, ADamagedFileFallsBackToItsBackupWhichTheNextSaveKeeps) {
    data().apply(seasoned());
    data().SaveZmienne();
    const PlayerData older = data().snapshot();
    data().LevelExp = 8;
    data().SaveZmienne();  // the first save is now the backup
    ASSERT_EQ(decodeFile(backup()), older);

    const Bytes newer = readBytes(file());
    // The first 100 bytes are kept for comparison later, when the damaged file must turn up
    // unchanged under its other name.
    const Bytes cut(newer.begin(), newer.begin() + 100);
    writeBytes(file(), cut);
    reloadMainScene();
    data().LoadZmienne();
    EXPECT_EQ(data().snapshot(), older);
    EXPECT_TRUE(sky::Log::contains("loaded its backup"));

    // The good backup is not replaced by the damaged file; that is set aside by its own name.
    data().SaveZmienne();
    EXPECT_EQ(decodeFile(backup()), older);
    EXPECT_EQ(readBytes(damagedFile()), cut);
    // Counting goes on from the backup that was loaded, not from the newer save that was lost.
    EXPECT_EQ(decodeFile(file()).Kroki, older.Kroki + 1);

    // With the backup damaged too, nothing changes.
    writeBytes(file(), cut);
    writeBytes(backup(), cut);
    data().LevelExp = 5;
    const PlayerData live = data().snapshot();
    data().LoadZmienne();
    EXPECT_EQ(data().snapshot(), live);
    EXPECT_TRUE(sky::Log::contains("and so is its backup"));
}

// Lets a test make writes fail part-way, as a full disk does.
class FileSizeLimit {
public:
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. The signal is
    // ignored before the limit drops, so the write fails with an error instead. Only the soft
    // limit is lowered, since an unprivileged process could not raise the hard one again. The
    // limit covers the whole process, so keep the object's scope as small as the save under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back up before the signal handler returns, so there is no moment when a long
    // write could end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST_F(DataCRTest, ASaveThatFailsKeepsThePreviousFileLoadable) {
    data().apply(seasoned());
    data().SaveZmienne();
    const PlayerData saved = data().snapshot();
    const Bytes before = readBytes(file());
    // This is the name the save writes to before it replaces the real file; the second case relies
    // on it to get in the way.
    fs::path temporary = file();
    temporary += ".tmp";

    struct Case {
        const char* name;
        std::function<void()> failingSave;
    } cases[] = {
        {"the disk fills part-way",
         [&] {
             // A third of the record fits, so the write starts well and fails later. The limit
             // ends with the lambda, before the checks read and load files.
             FileSizeLimit limit(before.size() / 3);
             data().SaveZmienne();
         }},
        {"the temporary file cannot be made",
         [&] {
             // A folder with something in it can neither be opened as a file nor be removed by a
             // plain delete, so the save cannot make its temporary file.
             fs::create_directories(temporary / "blocked");
             data().SaveZmienne();
             fs::remove_all(temporary);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the record differ from the one on disk, so there is something to write. The load
        // at the end of the round must bring back the saved level in place of 99.
        data().LevelExp = 99;
        c.failingSave();
        EXPECT_TRUE(sky::Log::contains("was not saved"));
        EXPECT_EQ(readBytes(file()), before);
        EXPECT_FALSE(fs::exists(temporary));
        data().LoadZmienne();
        EXPECT_EQ(data().snapshot(), saved);
    }
}

// Lets a test touch files as a user who does not own them, so that permissions hold even when the
// tests run as root: the file-system user of this thread changes, nothing else.
class AsAnotherUser {
public:
    static constexpr uid_t kNobody = 65534;
    // Only root may switch to another file-system user; without it the switch below has no effect.
    static bool possible() { return ::geteuid() == 0; }
    // Both calls return the previous id, which is kept for the destructor. Leaving user 0 also
    // suspends root's power to bypass file permissions, which is what makes the permission bits
    // count.
    AsAnotherUser() : uid_(::setfsuid(kNobody)), gid_(::setfsgid(kNobody)) {}
    ~AsAnotherUser() {
        ::setfsgid(gid_);
        ::setfsuid(uid_);
    }

private:
    int uid_, gid_;
};

// What sits at `file`, in enough detail to tell whether anything touched it.
std::string fingerprint(const fs::path& file) {
    // lstat describes a link itself and opens nothing, so FIFOs and devices can be examined
    // without blocking. Regular files up to 1 MiB are compared by content; a larger one, such as
    // the 8 GiB case, by its modification time, because reading it whole would take far too long.
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return "nothing";
    std::string out = std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
    if (S_ISLNK(st.st_mode)) out += " -> " + fs::read_symlink(file).string();
    if (S_ISREG(st.st_mode) && st.st_size <= (1 << 20)) {
        const Bytes bytes = readBytes(file);
        out += " " + std::string(bytes.begin(), bytes.end());
    } else if (S_ISREG(st.st_mode)) {
        out += " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return out;
}

TEST(DataCRSavePaths, WhatTheGameCannotUseIsLeftAsItWasAndTheBackupOnlyEverHoldsAGoodSave) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& save)> plant;  // turns a good save into the case
        const char* line;                                 // names the case in the log; none for a good save
        // A level of 1 means that neither file was used and the game plays on with fresh data.
        int levelInPlay;           // what the game plays on with: 30 from the save, 29 from the backup
        const char* foundKeptAs;   // where the file found at the start is afterwards: "" where it was
        bool anotherUser = false;  // the start and the save run as a user who does not own the files
        bool diskFills = false;    // the save runs into a file size limit
    };
    const Case cases[] = {
        {"a good save", [](const fs::path&) {}, nullptr, 30, ".bak"},
        {"a damaged save", [](const fs::path& save) { fs::resize_file(save, 100); }, "is damaged", 29,
         ".damaged"},
        {"a directory",
         [](const fs::path& save) {
             fs::remove(save);
             fs::create_directory(save);
         },
         "is a directory", 1, ""},
        {"a FIFO",
         [](const fs::path& save) {
             // Opening a FIFO for reading normally blocks until someone writes to it, so the load
             // has to find out what it is before it opens it.
             fs::remove(save);
             ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
         },
         "is a FIFO", 1, ""},
        {"a link to a device",
         [](const fs::path& save) {
             // /dev/zero never reaches an end, so reading the link's target to its end would never
             // finish.
             fs::remove(save);
             fs::create_symlink("/dev/zero", save);
         },
         "is a link to a device", 1, ""},
        {"a link that leads nowhere",
         [](const fs::path& save) {
             fs::remove(save);
             fs::create_symlink(save.parent_path() / "unmounted/Q_Game.XML", save);
         },
         "is a link that leads nowhere", 1, ""},
        {"a file of 8 GiB", [](const fs::path& save) { fs::resize_file(save, 8ull << 30); },
         "is larger than 1048576 bytes", 1, ""},
        {"a file that cannot be read",
         [](const fs::path& save) {
             // The folder is opened to everyone so that the file's own mode is the only obstacle
             // for the other user.
             fs::permissions(save.parent_path(), fs::perms::all);
             fs::permissions(save, fs::perms::none);
         },
         "cannot be opened (Permission denied)", 1, "", true},
        {"a file that cannot be replaced",
         [](const fs::path& save) {
             // In a sticky folder only a file's owner may replace it; the backup is the player's own.
             fs::permissions(save.parent_path(), fs::perms::all | fs::perms::sticky_bit);
             ASSERT_EQ(::chown(DataCR::backupFile().c_str(), AsAnotherUser::kNobody, AsAnotherUser::kNobody),
                       0);
         },
         "could not replace", 30, "", true},
        {"a full disk", [](const fs::path&) {}, "could not write", 30, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unreadable file is tried without root as well, because a mode of none shuts out an
        // ordinary owner too.
        if (c.anotherUser && !AsAnotherUser::possible() &&
            std::string_view(c.name) != "a file that cannot be read")
            continue;  // changing a file's owner needs root
        sky::test::GameOptions options;
        // The files must be in place before a DataCR exists, since it loads them as the scene
        // starts; the scene is therefore loaded by hand further down.
        options.loadMainScene = false;
        sky::test::HeadlessGame game(options);
        const fs::path save = DataCR::saveFile(), backup = DataCR::backupFile();
        // Three levels tell the sources apart: 30 is the save, 29 the backup, and 31 is set later
        // for the save made in play.
        PlayerData older = seasoned(), last = seasoned();
        older.LevelExp = 29;
        last.LevelExp = 30;
        last.TotalCoin = 99'999;
        writeBytes(backup, older.encode());
        writeBytes(save, last.encode());
        c.plant(save);
        // Taken after the case is planted, so it describes the odd file and not the good save it
        // replaced.
        const std::string found = fingerprint(save);
        const Bytes backupBefore = readBytes(backup);

        {
            // The other identity covers both the load and the save and ends with this block, so
            // the checks below read the files as the original user again.
            std::optional<AsAnotherUser> user;
            if (c.anotherUser) user.emplace();
            game.engine().loadScene(0);
            game.step(3);
            ASSERT_TRUE(DataCR::instance) << "the game runs on";
            EXPECT_EQ(DataCR::instance->LevelExp, c.levelInPlay);
            DataCR::instance->LevelExp = 31;
            std::optional<FileSizeLimit> limit;
            // The record is longer than 100 bytes, so its write is cut off; the limit is lifted
            // straight after the save so that it touches nothing else.
            if (c.diskFills) limit.emplace(100);
            DataCR::instance->SaveZmienne();
            limit.reset();
            game.step();
        }

        // The suffix is added to the save's path: ".damaged" looks for the file under its new
        // name, and "" expects it still in place.
        EXPECT_EQ(fingerprint(fs::path(save) += c.foundKeptAs), found);
        // Only a good save may become the new backup; in every other case the old backup must keep
        // its exact bytes.
        if (std::string_view(c.foundKeptAs) != ".bak") {
            EXPECT_EQ(readBytes(backup), backupBefore);
        }
        // With an empty suffix the path still holds what was found there, so there is no new save
        // to decode.
        if (std::string_view(c.foundKeptAs) != "") {
            EXPECT_EQ(decodeFile(save).LevelExp, 31) << "saved";
        }
        const auto& lines = sky::Log::lines();
        // One line must carry both the reason and the full path. For a good save c.line is null,
        // the first condition stops the search, and the result has to be false.
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const sky::LogLine& l) {
            return c.line && l.text.find(c.line) != std::string::npos &&
                   l.text.find(save.string()) != std::string::npos;
        });
        EXPECT_EQ(named, c.line != nullptr);
        // A good save must also pass without a log line about the file above debug level.
        for (const sky::LogLine& l : lines) {
            if (!c.line) {
                EXPECT_TRUE(l.level == sky::LogLevel::Debug || l.text.find("Q_Game") == std::string::npos)
                    << l.text;
            }
        }
    }
}

// ---- Cloud operations -----------------------------------------------------------------------------

TEST_F(DataCRTest, OverwritingWithTheCloudCopyNeedsACloudRecord) {
    // Without this wait the start-up save would fall into the later half second and change the
    // file that has to stay the same.
    game.advance(0.5);  // start-up has saved once
    data().apply(seasoned());
    data().SaveZmienne();
    const Bytes before = readBytes(file());
    const sky::Ref<DataCR> old = DataCR::instance;

    data().NadpiszLocalDate();
    game.advance(0.5);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(old) << "no reload without a cloud record";

    PlayerData cloud;
    cloud.LevelExp = 12;
    cloud.Kroki = 3;
    data().Clouddata = cloud;
    data().NadpiszLocalDate();
    EXPECT_EQ(decodeFile(file()), cloud) << "written as it is, Kroki untouched";
    // The live fields take the cloud values at once, before the scene reloads on the next frame.
    EXPECT_EQ(data().LevelExp, 12);
    game.step();
    EXPECT_FALSE(old);
}

TEST_F(DataCRTest, ASaveThatHoldsTheFilesBytesAlreadyIsNotWrittenAgain) {
    // Gives the first overwrite a different save to move into the backup, so the backup and the
    // file hold different records from then on.
    data().SaveZmienne();
    PlayerData cloud;
    cloud.LevelExp = 12;
    data().Clouddata = cloud;
    data().NadpiszLocalDate();
    const Bytes backupAfterFirst = readBytes(backup());
    ASSERT_EQ(decodeFile(file()), cloud);

    // The same record again: the file is not rewritten, so the backup does not turn into it.
    DataCR::instance->Clouddata = cloud;
    DataCR::instance->NadpiszLocalDate();
    EXPECT_EQ(decodeFile(file()), cloud);
    // Had the file been written again, the cloud record would have moved into the backup too and
    // the older save would be gone.
    EXPECT_EQ(readBytes(backup()), backupAfterFirst);
}

TEST_F(DataCRTest, CloudPromptPausesTheRunAndWordsBothCopies) {
    sky::Engine& engine = game.engine();
    auto* master = engine.createObject("Master")->addComponent<Master>();
    auto* screens = engine.createObject("IntManager")->addComponent<IntManager>();
    auto* windows = engine.createObject("Okna")->addComponent<Okna>();
    auto* registry = engine.createObject("ObiektyManager")->addComponent<ObiektyManager>();
    master->intManagerSkr = screens;
    master->OknoSkr = windows;
    master->GameOn = true;
    // The prompt is put together from these entries: 149 is the question, 150 and 151 head the
    // local and the cloud copy, and 5 and 9 label the level and the coins.
    registry->Teksty[5] = "Level";
    registry->Teksty[9] = "Coins";
    registry->Teksty[149] = "Overwrite?";
    registry->Teksty[150] = "Phone";
    registry->Teksty[151] = "Cloud";

    // The run pauses even without a cloud record; only the texts stay empty.
    data().ZapytakCzyNadpisac();
    EXPECT_TRUE(master->getPauza());
    EXPECT_TRUE(master->PauzaBezOkna);
    EXPECT_EQ(data().Mesage, "") << "no cloud record, no words";

    PlayerData cloud;
    cloud.LevelExp = 4;
    cloud.TotalCoin = 120;
    data().Clouddata = cloud;
    data().LevelExp = 2;
    data().setTotalCoin(55);
    data().ZapytakCzyNadpisac();
    EXPECT_EQ(data().Mesage, "Overwrite?");
    // The two texts do not share one layout: the local one has a space before "Level", the cloud
    // one has none. Both are checked exactly as they are shown.
    EXPECT_EQ(data().CloudMesage, "Cloud:\nLevel: 4\nCoins:  120");
    EXPECT_EQ(data().LocalMesage, "Phone:\n Level: 2\nCoins:  55");
}

TEST_F(DataCRTest, SnapshotHandlersOnlyLog) {
    // The handlers take different arguments, so each is wrapped in a function of one shape. The
    // last two show that the failure reason is added after the name.
    struct Case {
        std::function<void(DataCR&)> call;
        const char* line;
    } cases[] = {
        {[](DataCR& d) { d.snapshotListUserRequestedNewSnapshotEvent(); },
         "snapshotListUserRequestedNewSnapshotEvent"},
        {[](DataCR& d) { d.snapshotListCanceledEvent(); }, "snapshotListCanceledEvent"},
        {[](DataCR& d) { d.saveSnapshotSucceededEvent(); }, "saveSnapshotSucceededEvent"},
        {[](DataCR& d) { d.loadSnapshotFailedEvent("no network"); }, "loadSnapshotFailedEvent: no network"},
        {[](DataCR& d) { d.saveSnapshotFailedEvent("quota"); }, "saveSnapshotFailedEvent: quota"},
    };
    const PlayerData before = data().snapshot();
    for (const Case& c : cases) {
        c.call(data());
        EXPECT_EQ(sky::Log::lines().back().text, c.line);
    }
    EXPECT_EQ(data().snapshot(), before);
    // No frame is stepped in this test, so the start-up save has not happened, and a file here
    // could only come from one of the handlers.
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
