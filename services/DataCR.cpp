/*
 * Keeps the player's record in memory and on disk. A save copies the fields into a PlayerData,
 * encodes it and replaces the save file; a load decodes the file and writes the values back
 * through the property setters, so the coin label, sound and music follow. Unless the path is
 * held, both first classify the file on disk with inspect, and that verdict decides whether it is
 * backed up, set aside or held. Held paths are shared by the whole process, so a path held by a
 * load also stops later saves. The rest resets the data, words the cloud prompt and registers
 * values by name.
 */
#include "services/DataCR.h"

#include <limits>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/platform/Storage.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"
#include "services/PlayerManager.h"
#include "services/TextSets.h"

namespace fs = std::filesystem;
using PlayerData = DataCR::PlayerData;

sky::Ref<DataCR> DataCR::instance;
void (*DataCR::showCloudPrompt)(bool) = nullptr;

// ---- The component --------------------------------------------------------------------------------

void DataCR::onCreate() {
    instance = this;
    StoredFlag = true;
}

// The balance is stored even when there is no run model or label to show it. Loads and resets come
// through here too, by way of apply, and so redraw the label.
void DataCR::setTotalCoin(int value) {
    TotalCoinT = value;
    PlayerManager* runModel = PlayerManager::instance.get();
    if (runModel && runModel->TotalCoinLabel) runModel->TotalCoinLabel->setText(std::to_string(value));
}

void DataCR::setAudioOff(bool value) {
    AudioOffT = value;
    sky::AudioListener::setVolume(value ? 0.0f : 1.0f);
}

// The choice is stored first, so it is kept even without a sound manager or music source. With a
// source, writing false calls play even if the switch was false already, so loading a save with
// music on starts the music again.
void DataCR::setMusicOff(bool value) {
    MusicOffT = value;
    AudioManager* sound = AudioManager::instance.get();
    if (!sound || !sound->MusicSource) return;
    sky::AudioSource& music = *sound->MusicSource;
    if (value) {
        music.setEnabled(false);
    } else {
        music.setEnabled(true);
        music.play();
    }
}

fs::path DataCR::saveFile() {
    return sky::DataFolder::path() / kSaveFileName;
}

fs::path DataCR::backupFile() {
    // += appends the suffix without a separator and keeps the old extension, giving
    // "Q_Game.XML.bak"; the / operator would make it a file inside a folder of that name.
    return fs::path(saveFile()) += kBackupSuffix;
}

fs::path DataCR::damagedFile() {
    return fs::path(saveFile()) += kDamagedSuffix;
}

namespace {

// A save is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxSaveBytes = 1u << 20;

// What a save file (or its backup) holds, looked at without changing it.
struct SaveFile {
    enum class State {
        Missing,
        Good,     // decodes as a save: `data`
        Damaged,  // read, but not a save: `reason`
        Refused,  // not read at all (not a regular file, too large, cannot be opened or read): `reason`
    };
    State state = State::Missing;
    std::string bytes;
    std::optional<PlayerData> data;
    std::string reason;
};

// Decoding is the test of a good file: `data` is filled exactly when the state is Good, and
// LoadZmienne relies on that. The raw bytes are kept as well, so that writeSave can compare them
// with a new encoding.
SaveFile inspect(const fs::path& file) {
    sky::FileRead read = sky::readRegularFile(file, kMaxSaveBytes);
    SaveFile out;
    switch (read.status) {
        case sky::FileRead::Status::Missing:
            return out;
        case sky::FileRead::Status::Refused:
            out.state = SaveFile::State::Refused;
            out.reason = std::move(read.reason);
            return out;
        case sky::FileRead::Status::Read:
            break;
    }
    out.bytes = std::move(read.bytes);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(out.bytes.data());
    out.data = PlayerData::decode(std::span(bytes, out.bytes.size()), out.reason);
    out.state = out.data ? SaveFile::State::Good : SaveFile::State::Damaged;
    return out;
}

// Save files that could not be read: they may hold progress, so nothing is written over them for as
// long as the program runs.
std::set<fs::path>& heldFiles() {
    // A function static rather than a member of DataCR: the set outlives the component, so a scene
    // reload that creates a new DataCR does not release a held file.
    static std::set<fs::path> files;
    return files;
}

bool isHeld(const fs::path& file) {
    return heldFiles().count(file) > 0;
}

// `when` goes in front of the words "save file" in the log: a save passes a phrase ending in a
// colon, a load passes nothing.
void hold(const fs::path& file, const std::string& reason, const char* when) {
    heldFiles().insert(file);
    sky::logError("DataCR: ", when, "save file ", file.string(), " ", reason,
                  "; it is left untouched and no save is written over it until the game ends");
}

bool somethingAt(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // something there. If the look fails, the answer is no.
    return fs::exists(fs::symlink_status(file, ec));
}

}  // namespace

bool DataCR::writeSave(const PlayerData& data) {
    const fs::path file = saveFile();
    if (isHeld(file)) {
        sky::log("DataCR: not saved; ", file.string(), " is kept as it was found");
        return false;
    }
    // The file is inspected afresh for each write, so one that became unreadable since the load is
    // held here instead of being replaced.
    const SaveFile current = inspect(file);
    if (current.state == SaveFile::State::Refused) {
        hold(file, current.reason, "the player's progress was not saved: ");
        return false;
    }
    const std::vector<std::uint8_t> encoded = data.encode();
    const std::string_view bytes(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    // Replacing a file with identical bytes would turn the backup into a second copy of the same
    // save and lose the older one. The caller still gets true, because the data is on disk.
    if (current.state == SaveFile::State::Good && current.bytes == bytes) return true;  // nothing new

    // Only a good save becomes the backup: a damaged file is set aside by a name of its own, so that
    // it never replaces a backup that loads.
    const char* keepAs = current.state == SaveFile::State::Good ? kBackupSuffix : kDamagedSuffix;
    std::string failure;
    if (sky::replaceFileSafely(file, bytes, keepAs, &failure)) return true;
    // Tells the log's reader what is still on disk. Refused has already returned above, so the
    // last case can only be Missing.
    const std::string left = current.state == SaveFile::State::Good ? file.string() + " keeps the last save"
                             : current.state == SaveFile::State::Damaged
                                 ? file.string() + " is left as it was"
                                 : "there is no save file yet";
    sky::logError("DataCR: the player's progress was not saved (", failure, "); ", left);
    return false;
}

void DataCR::refreshRunModel() {
    if (PlayerManager* runModel = PlayerManager::instance.get()) runModel->OdsierzRzeczy();
}

void DataCR::SaveZmienne() {
    // Counted before the snapshot, so the file includes the save being made: after a reset Kroki
    // goes from 0 to 1 and 1 is written. The limit avoids signed overflow, which is undefined.
    if (Kroki < std::numeric_limits<int>::max()) ++Kroki;  // a stored count at its maximum stays there
    writeSave(snapshot());
    // Runs even when the write failed, since the fields in memory are still the current record.
    refreshRunModel();
}

void DataCR::LoadZmienne() {
    const fs::path file = saveFile();
    // A held path is not read again during this run, even if it has become readable; the fields
    // keep their values.
    if (isHeld(file)) return;
    SaveFile main = inspect(file);
    switch (main.state) {
        case SaveFile::State::Missing:
            return;
        case SaveFile::State::Refused:
            hold(file, main.reason, "");
            return;
        case SaveFile::State::Good:
            break;
        case SaveFile::State::Damaged: {
            // A good backup stands in for the damaged file and stays the backup; the next save sets
            // the damaged file aside.
            const fs::path backup = backupFile();
            SaveFile spare = inspect(backup);
            const std::string damaged =
                "DataCR: save file " + file.string() + " is damaged (" + main.reason + ")";
            // Only a good backup is used. One that is refused is just named in the log and not
            // held, so the next save can still set the damaged main file aside.
            if (spare.state != SaveFile::State::Good) {
                const std::string why = spare.state == SaveFile::State::Missing ? " and there is no backup"
                                        : spare.state == SaveFile::State::Damaged
                                            ? " and so is its backup (" + spare.reason + ")"
                                            : " and its backup " + spare.reason;
                sky::logError(damaged, why, "; the player's data is left as it was");
                return;
            }
            sky::logWarning(damaged, "; loaded its backup ", backup.string(), ", which the next save keeps");
            main = std::move(spare);
            break;
        }
    }
    // Reached only with a good main file or a good backup moved into `main`, so `data` holds a
    // record here.
    apply(*main.data);
    refreshRunModel();
}

void DataCR::Delete() {
    if (somethingAt(saveFile())) {
        // The record starts with the fresh values, such as level 1 and 0 coins, and four fields
        // are carried over from memory. A new value that must survive a reset has to be copied
        // here as well. Since apply uses the setters, sound and music come back on.
        PlayerData reset;
        reset.RemoveAdds = RemoveAdds;
        reset.CoinDubler = CoinDubler;
        reset.StoredFlag = StoredFlag;
        reset.JakiJezyk = JakiJezyk;
        reset.DataCloud = std::string();
        apply(reset);
    }
    // The routine waits before loading the scene, while the save below completes within this call,
    // so the new scene finds the reset data already written.
    startRoutine(reloadMainScene());
    SaveZmienne();
}

sky::Routine DataCR::reloadMainScene() {
    co_await sky::Wait{0.1};
    sky::Engine::current().loadScene(0);
}

// One macro serves plain values and lists, its "..." swallowing the fresh value or the entry
// count. Properties are read from their backing field, so TotalCoin is taken from TotalCoinT.
DataCR::PlayerData DataCR::snapshot() const {
    PlayerData d;
#define DATACR_COPY_OUT(type, name, ...) d.name = name;
#define DATACR_COPY_OUT_PROPERTY(type, name, backing, fresh) d.name = backing;
    DATACR_STORED_VALUES(DATACR_COPY_OUT, DATACR_COPY_OUT_PROPERTY, DATACR_COPY_OUT)
#undef DATACR_COPY_OUT
#undef DATACR_COPY_OUT_PROPERTY
    return d;
}

// Properties go through their setters here. Assigning the backing fields directly would leave the
// coin label, listener volume and music as they were before the load.
void DataCR::apply(const PlayerData& d) {
#define DATACR_COPY_IN(type, name, ...) name = d.name;
#define DATACR_COPY_IN_PROPERTY(type, name, backing, fresh) set##name(d.name);
    DATACR_STORED_VALUES(DATACR_COPY_IN, DATACR_COPY_IN_PROPERTY, DATACR_COPY_IN)
#undef DATACR_COPY_IN
#undef DATACR_COPY_IN_PROPERTY
}

// ---- Cloud operations -----------------------------------------------------------------------------

sky::Routine DataCR::SendDataCloudE() {
    co_await sky::Wait{1};
    SendDataToCloud();
}

// The words of both copies come first; the run controller then clears the screen and opens the
// window that shows them.
void DataCR::ZapytakCzyNadpisac() {
    // With level 7 and 120 coins, each copy reads as its title, then a level line ending in 7 and
    // a coins line ending in 120. Without a cloud record the texts keep their old content and the
    // prompt is told false.
    if (Clouddata) {
        const auto row = ObiektyManager::text;
        const std::string level = row(textrows::kLevel) + ": ";
        const std::string coins = "\n" + row(textrows::kTotalCoins) + ":  ";
        Mesage = row(textrows::kCloudDiffers);
        CloudMesage = row(textrows::kCloud) + ":\n" + level + std::to_string(Clouddata->LevelExp) + coins +
                      std::to_string(Clouddata->TotalCoin);
        LocalMesage = row(textrows::kLocal) + ":\n " + level + std::to_string(LevelExp) + coins +
                      std::to_string(getTotalCoin());
    }
    if (showCloudPrompt) showCloudPrompt(Clouddata.has_value());
}

void DataCR::NadpiszLocalDate() {
    // Without a cloud record there is nothing to put in place of the player's own data.
    if (!Clouddata) return;
    // Writes the cloud record itself; SaveZmienne would write the current fields instead. If the
    // write fails, the fields and the scene stay as they are. Otherwise the load must come before
    // the scene change, so that the fields match the file.
    if (!writeSave(*Clouddata)) return;
    LoadZmienne();
    sky::Engine::current().loadScene(0);
}

// This event and the four below only write a log line; no stored value changes.
void DataCR::snapshotListUserRequestedNewSnapshotEvent() {
    sky::log("snapshotListUserRequestedNewSnapshotEvent");
}
void DataCR::snapshotListCanceledEvent() {
    sky::log("snapshotListCanceledEvent");
}
void DataCR::saveSnapshotSucceededEvent() {
    sky::log("saveSnapshotSucceededEvent");
}
void DataCR::loadSnapshotFailedEvent(const std::string& error) {
    sky::log("loadSnapshotFailedEvent: ", error);
}
void DataCR::saveSnapshotFailedEvent(const std::string& error) {
    sky::log("saveSnapshotFailedEvent: ", error);
}

namespace {
// Content and panels reach the plain stored values by name; the lists and the cloud string are not
// set from content.
template <class M>
void registerStoredValue(sky::TypeBuilder<DataCR>& t, const char* name, M DataCR::*field) {
    // The type test is made at compile time, so DataCloud, an optional string, passes through the
    // same macro as the numbers and registers nothing.
    if constexpr (std::is_same_v<M, int> || std::is_same_v<M, bool>) t.field(name, field);
}
}  // namespace

SKY_COMPONENT(DataCR) {
#define DATACR_REGISTER(type, name, ...) registerStoredValue(t, #name, &DataCR::name);
// Registered by getter and setter, so a panel that writes TotalCoin by name also updates the
// label.
#define DATACR_REGISTER_PROPERTY(type, name, backing, fresh) \
    t.property(#name, &DataCR::get##name, &DataCR::set##name);
// Expands to nothing, which keeps the lists out of the registration.
#define DATACR_REGISTER_LIST(type, name, entries)
    DATACR_STORED_VALUES(DATACR_REGISTER, DATACR_REGISTER_PROPERTY, DATACR_REGISTER_LIST)
#undef DATACR_REGISTER
#undef DATACR_REGISTER_PROPERTY
#undef DATACR_REGISTER_LIST
    t.method("SaveZmienne", &DataCR::SaveZmienne)
        .method("LoadZmienne", &DataCR::LoadZmienne)
        .method("Delete", &DataCR::Delete)
        .method("SendDataToCloud", &DataCR::SendDataToCloud)
        .method("LoadDataFromCloud", &DataCR::LoadDataFromCloud)
        .method("SprawdzChmure", &DataCR::SprawdzChmure)
        .method("SkasujCloudDate", &DataCR::SkasujCloudDate)
        .method("SendDataCloudE", &DataCR::SendDataCloudE)
        .method("ZapytakCzyNadpisac", &DataCR::ZapytakCzyNadpisac)
        .method("NadpiszLocalDate", &DataCR::NadpiszLocalDate)
        .method("snapshotListUserRequestedNewSnapshotEvent",
                &DataCR::snapshotListUserRequestedNewSnapshotEvent)
        .method("snapshotListCanceledEvent", &DataCR::snapshotListCanceledEvent)
        .method("saveSnapshotSucceededEvent", &DataCR::saveSnapshotSucceededEvent)
        .method("loadSnapshotFailedEvent", &DataCR::loadSnapshotFailedEvent)
        .method("saveSnapshotFailedEvent", &DataCR::saveSnapshotFailedEvent);
}
