#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "services/Nrbf.h"

// The 34 stored values in file order: the one list from which the record, DataCR's fields, the
// codec's member table, snapshot, apply and the type registration are all made. Each line is
//   VALUE(type, name, fresh value)                     a field of that name;
//   PROPERTY(type, name, backing field, fresh value)   held in the backing field and written through
//                                                      set<name>, which does not save;
//   LIST(element type, name, number of entries)        a list at its full size, all 0 / false.
// Every save file ever written holds these names in this order: never rename or reorder them.
// clang-format off
#define DATACR_STORED_VALUES(VALUE, PROPERTY, LIST)                                             \
    VALUE(int, LevelExp, 1)                                                                     \
    PROPERTY(int, TotalCoin, TotalCoinT, 0)                                                     \
    VALUE(int, CoinsRecord, 0)                                                                  \
    VALUE(int, DistanceRecord, 0)                                                               \
    VALUE(bool, Intro, false)                                                                   \
    PROPERTY(bool, AudioOff, AudioOffT, false)                                                  \
    PROPERTY(bool, MusicOff, MusicOffT, false)                                                  \
    VALUE(bool, Tutorial, false)               /* set without a save when the tutorial shows */ \
    VALUE(bool, LikeFacebook, false)                                                            \
    VALUE(bool, LikeTwitter, false)                                                             \
    VALUE(bool, LikeYouTube, false)                                                             \
    LIST(bool, SingleUseItems, kShopListSize)  /* entry 0: the revive item */                   \
    LIST(int, UgradeItems, kShopListSize)      /* entry 0: armour, 1: sword */                  \
    LIST(int, UpgradeEquipItem, kShopListSize)                                                  \
    LIST(bool, UpgradeEquipItemBool, kShopListSize)                                             \
    LIST(int, MultipleItems, kShopListSize)                                                     \
    LIST(bool, EquipItems, kShopListSize)                                                       \
    LIST(bool, EquipItemsBool, kShopListSize)                                                   \
    LIST(int, WeightPowerUpRodz, kShopListSize)                                                 \
    LIST(bool, AchivBool, kShopListSize)                                                        \
    VALUE(int, DistanceAchiveded, 0)                                                            \
    VALUE(bool, RemoveAdds, false)             /* a purchase: survives a reset */               \
    VALUE(int, IleRazyEnd, 0)                  /* finished runs */                              \
    VALUE(bool, CoinDubler, false)             /* a purchase: survives a reset */               \
    VALUE(bool, StoredFlag, false)             /* member 25: set when a DataCR is created */    \
    VALUE(int, JakiJezyk, 0)                   /* language index; survives a reset */           \
    VALUE(bool, PierwszyRazJezyk, false)                                                        \
    VALUE(bool, TestPusta, false)                                                               \
    VALUE(int, Kroki, 0)                       /* saves since the last reset */                 \
    LIST(int, Test, kTestListSize)                                                              \
    VALUE(bool, AskReview, false)                                                               \
    VALUE(std::optional<std::string>, DataCloud, std::nullopt)  /* a reset leaves "" */         \
    VALUE(int, ExtToalCoin, 0)                 /* lifetime coins */                             \
    VALUE(bool, BylaReklamaQv2, false)         /* set without a save by the sequel banner */
// clang-format on

// The declarations made from the list: the record names a property's member after the property,
// DataCR after its backing field.
#define DATACR_DECLARE(type, name, fresh) type name = fresh;
#define DATACR_DECLARE_BY_NAME(type, name, backing, fresh) type name = fresh;
#define DATACR_DECLARE_BACKING(type, name, backing, fresh) type backing = fresh;
#define DATACR_DECLARE_LIST(type, name, entries) std::vector<type> name = std::vector<type>(entries);

// The player's persistent progress and settings: level, coins, records, the shop's ownership and
// upgrade lists, achievements, language, sound switches and a few counters. One sits in the main
// scene; everyone reaches it through `DataCR::instance`, writes a field and calls SaveZmienne, which
// rewrites the whole save file. The file is read once per scene load, by the run model at its start.
//
// The save file is "Q_Game.XML" in the data folder: despite the name, one MS-NRBF stream holding the
// 34-member record `DataCR+PlayerData`. It is replaced crash-safe, the previous file kept as
// "Q_Game.XML.bak" once the new file is in place, and only when it was a good save. A damaged file
// changes nothing, a good backup stands in for it, and the next save sets it aside as
// "Q_Game.XML.damaged". A file that cannot be read at all (not a regular file, over 1 MiB, no
// permission) is left untouched: no save is written over it until the program ends, and the game
// plays on with the record it has in memory.
class DataCR : public sky::Component {
public:
    static constexpr std::size_t kMemberCount = 34;
    static constexpr std::size_t kShopListSize = 50;
    static constexpr std::size_t kTestListSize = 10;
    static constexpr const char* kClassName = "DataCR+PlayerData";
    static constexpr const char* kSaveFileName = "Q_Game.XML";
    // The last good save, and a damaged file set aside when a save replaces it.
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kDamagedSuffix = ".damaged";

    // The stored record, member for member in file order. A new record holds the fresh values.
    struct PlayerData {
        DATACR_STORED_VALUES(DATACR_DECLARE, DATACR_DECLARE_BY_NAME, DATACR_DECLARE_LIST)

        // The record as the codec writes it, lists at their full length.
        sky::nrbf::Record toRecord() const;
        // The record read back from `record`, which must hold all 34 members with their stored
        // types; short lists are padded to their full size. Nothing on failure, with the reason.
        static std::optional<PlayerData> fromRecord(const sky::nrbf::Record& record, std::string& error);
        // One whole save stream, and the reverse.
        std::vector<std::uint8_t> encode() const;
        static std::optional<PlayerData> decode(std::span<const std::uint8_t> bytes, std::string& error);

        bool operator==(const PlayerData&) const = default;
    };

    static sky::Ref<DataCR> instance;

    // Clears the screen for the cloud prompt and, with a cloud record, opens its window worded by
    // Mesage, CloudMesage and LocalMesage. The run controller installs it when it is created, so that
    // the save data never includes the run or the screens; until then the prompt shows nothing.
    static void (*showCloudPrompt)(bool withCloudRecord);

    // The 34 stored values; TotalCoin, AudioOff and MusicOff sit behind their properties.
    DATACR_STORED_VALUES(DATACR_DECLARE, DATACR_DECLARE_BACKING, DATACR_DECLARE_LIST)

    // The cloud prompt's state; only the cloud operations touch it, and nothing fills Clouddata.
    std::optional<PlayerData> Clouddata;
    std::string Mesage;
    std::string CloudMesage;
    std::string LocalMesage;

    // Coin balance; writing shows it on the run model's coin label. Does not save.
    int getTotalCoin() const { return TotalCoinT; }
    void setTotalCoin(int value);
    // Sound switch; writing sets the master listener volume (0 when off). Does not save.
    bool getAudioOff() const { return AudioOffT; }
    void setAudioOff(bool value);
    // Music switch; writing stops or restarts the sound manager's music. Does not save.
    bool getMusicOff() const { return MusicOffT; }
    void setMusicOff(bool value);

    // Adds 1 to Kroki, rewrites the save file with every stored value, then refreshes the run model.
    void SaveZmienne();
    // Reads the save file into the fields and refreshes the run model; no file changes nothing, and
    // a damaged file changes nothing either (its good backup is read in its place).
    void LoadZmienne();
    // The data reset: when a save file exists, every value but the purchases, member 25 and the
    // language goes back to its reset value; then a save, and the main scene reloads 0.1 s later.
    void Delete();

    // Cloud saving does not exist in this game; these are kept for their callers.
    void SendDataToCloud() {}
    void LoadDataFromCloud() {}
    void SprawdzChmure() {}
    void SkasujCloudDate() {}
    sky::Routine SendDataCloudE();
    // The cloud prompt: words both copies when a cloud record is held, then shows the prompt.
    void ZapytakCzyNadpisac();
    void NadpiszLocalDate();
    void snapshotListUserRequestedNewSnapshotEvent();
    void snapshotListCanceledEvent();
    void saveSnapshotSucceededEvent();
    void loadSnapshotFailedEvent(const std::string& error);
    void saveSnapshotFailedEvent(const std::string& error);

    // The stored values as a record, and the reverse (properties included, in record order).
    PlayerData snapshot() const;
    void apply(const PlayerData& data);

    // DataFolder::path() / "Q_Game.XML", its backup, and where a damaged one is set aside.
    static std::filesystem::path saveFile();
    static std::filesystem::path backupFile();
    static std::filesystem::path damagedFile();

    void onCreate() override;

private:
    // Writes `data` over the save file unless the file already holds those bytes; false (logged)
    // when it was not written.
    static bool writeSave(const PlayerData& data);
    void refreshRunModel();
    sky::Routine reloadMainScene();
};

#undef DATACR_DECLARE
#undef DATACR_DECLARE_BY_NAME
#undef DATACR_DECLARE_BACKING
#undef DATACR_DECLARE_LIST
