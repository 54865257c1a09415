#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "services/Nrbf.h"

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
        int LevelExp = 1;
        int TotalCoin = 0;
        int CoinsRecord = 0;
        int DistanceRecord = 0;
        bool Intro = false;
        bool AudioOff = false;
        bool MusicOff = false;
        bool Tutorial = false;
        bool LikeFacebook = false;
        bool LikeTwitter = false;
        bool LikeYouTube = false;
        std::vector<bool> SingleUseItems = std::vector<bool>(kShopListSize);
        std::vector<int> UgradeItems = std::vector<int>(kShopListSize);
        std::vector<int> UpgradeEquipItem = std::vector<int>(kShopListSize);
        std::vector<bool> UpgradeEquipItemBool = std::vector<bool>(kShopListSize);
        std::vector<int> MultipleItems = std::vector<int>(kShopListSize);
        std::vector<bool> EquipItems = std::vector<bool>(kShopListSize);
        std::vector<bool> EquipItemsBool = std::vector<bool>(kShopListSize);
        std::vector<int> WeightPowerUpRodz = std::vector<int>(kShopListSize);
        std::vector<bool> AchivBool = std::vector<bool>(kShopListSize);
        int DistanceAchiveded = 0;
        bool RemoveAdds = false;
        int IleRazyEnd = 0;
        bool CoinDubler = false;
        bool StoredFlag = false;  // member 25: stored only; a DataCR sets it when it is created
        int JakiJezyk = 0;
        bool PierwszyRazJezyk = false;
        bool TestPusta = false;
        int Kroki = 0;
        std::vector<int> Test = std::vector<int>(kTestListSize);
        bool AskReview = false;
        std::optional<std::string> DataCloud;  // none in a new record; a reset leaves ""
        int ExtToalCoin = 0;
        bool BylaReklamaQv2 = false;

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

    // The 34 stored values; TotalCoin, AudioOff and MusicOff sit behind their properties.
    int LevelExp = 1;
    int TotalCoinT = 0;
    int CoinsRecord = 0;
    int DistanceRecord = 0;
    bool Intro = false;
    bool AudioOffT = false;
    bool MusicOffT = false;
    bool Tutorial = false;  // set without a save when the tutorial shows; the next save stores it
    bool LikeFacebook = false;
    bool LikeTwitter = false;
    bool LikeYouTube = false;
    std::vector<bool> SingleUseItems = std::vector<bool>(kShopListSize);  // entry 0: the revive item
    std::vector<int> UgradeItems = std::vector<int>(kShopListSize);       // 0: armour, 1: sword
    std::vector<int> UpgradeEquipItem = std::vector<int>(kShopListSize);
    std::vector<bool> UpgradeEquipItemBool = std::vector<bool>(kShopListSize);
    std::vector<int> MultipleItems = std::vector<int>(kShopListSize);
    std::vector<bool> EquipItems = std::vector<bool>(kShopListSize);
    std::vector<bool> EquipItemsBool = std::vector<bool>(kShopListSize);
    std::vector<int> WeightPowerUpRodz = std::vector<int>(kShopListSize);
    std::vector<bool> AchivBool = std::vector<bool>(kShopListSize);
    int DistanceAchiveded = 0;
    bool RemoveAdds = false;  // a purchase: survives a reset
    int IleRazyEnd = 0;       // finished runs
    bool CoinDubler = false;  // a purchase: survives a reset
    bool StoredFlag = false;  // member 25
    int JakiJezyk = 0;        // language index; survives a reset
    bool PierwszyRazJezyk = false;
    bool TestPusta = false;
    int Kroki = 0;  // saves since the last reset
    std::vector<int> Test = std::vector<int>(kTestListSize);
    bool AskReview = false;
    std::optional<std::string> DataCloud;
    int ExtToalCoin = 0;          // lifetime coins
    bool BylaReklamaQv2 = false;  // set without a save by the sequel banner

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
