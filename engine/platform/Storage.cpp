/*
 * Finds the data folder, reads and replaces files in it, and keeps a typed key-value store there
 * as JSON. The store lives in memory: getters and setters work on a map that is loaded on first
 * use, and a real change only sets a dirty flag. The module picks the folder and loads the store
 * when the engine starts, then calls save at frame ends and at shutdown. Saving goes through
 * replaceFileSafely, loading through readRegularFile. The folder and the store are plain statics
 * without a lock.
 */
#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

// ---- data folder ----

namespace {
fs::path& folder() {
    static fs::path f;
    return f;
}

// A variable that is set but empty counts as unset, so the choice falls through to the next one
// and at last to the temporary folder.
fs::path defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skyburrow";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/skyburrow";
    return fs::temp_directory_path() / "skyburrow";
}
}  // namespace

const fs::path& DataFolder::path() {
    // An empty path means "not chosen yet", so setting an empty folder also brings back the
    // default.
    if (folder().empty()) folder() = defaultFolder();
    std::error_code ec;
    // Repeated on each call, so a folder deleted during the run comes back. An error is dropped
    // here and shows up when a file in the folder is opened.
    fs::create_directories(folder(), ec);
    return folder();
}

void DataFolder::set(fs::path f) {
    folder() = std::move(f);
}

// ---- files ----

namespace {
// Bounds on what is read whole: far above any file the game writes, far below a runaway file.
constexpr std::size_t kMaxWholeFile = 64u << 20;
constexpr std::size_t kMaxCopiedBackup = 64u << 20;

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes. Of 10 bytes with 4 taken, the next round offers
        // the remaining 6 from offset 4.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before anything was written; the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeSynced(const fs::path& file, std::string_view bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when the write or
    // the sync failed. An error from close counts as a failed write.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// Syncs the directory itself, since a rename is only durable once its folder entry is on disk.
// This is best effort: errors are ignored. A target without a folder part has an empty parent
// path, which means the current folder.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

namespace {
// What lies at `file` when it is not a regular file, in words for a log line.
std::string describeRefusal(const struct stat& st, bool viaLink) {
    const char* what = S_ISDIR(st.st_mode)                          ? "a directory"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO (named pipe)"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "not a regular file";
    return std::string(viaLink ? "is a link to " : "is ") + what;
}

std::string tooLarge(std::size_t maxBytes) {
    return "is larger than " + std::to_string(maxBytes) + " bytes";
}

FileRead refused(std::string reason) {
    return {FileRead::Status::Refused, {}, std::move(reason)};
}

bool isRegularFile(const fs::path& file) {
    struct stat st {};
    // lstat does not follow links, so a link to a regular file gives false and is not kept as a
    // backup.
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

FileRead readRegularFile(const fs::path& file, std::size_t maxBytes) {
    struct stat st {};
    // lstat comes first so that a dangling link can be told from nothing at all: only a missing
    // name gives Missing, the default FileRead.
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return refused(std::string("cannot be looked at (") + std::strerror(errno) + ")");
    }
    const bool link = S_ISLNK(st.st_mode);
    // From here on `st` describes what the link leads to.
    if (link && ::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return refused("is a link that leads nowhere");
        return refused(std::string("is a link that cannot be followed (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(st.st_mode)) return refused(describeRefusal(st, link));
    // Turns away a file already too large before it is opened; the loop below checks again as the
    // bytes arrive.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refused(tooLarge(maxBytes));

    // Non-blocking, in case something else took the file's place since the look above.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(std::string("cannot be opened (") + std::strerror(errno) + ")");
    FileRead out{FileRead::Status::Read, {}, {}};
    // Checks the opened file itself, because the name may have come to mean something else since
    // stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(describeRefusal(st, false));
    }
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            out = refused(std::string("cannot be read (") + std::strerror(errno) + ")");
            break;
        }
        if (n == 0) break;
        // A file of exactly `maxBytes` passes. With a limit of 100 and 90 bytes held, a chunk of
        // 20 is refused, and the assignment also drops the 90.
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            out = refused(tooLarge(maxBytes));  // it grew while being read
            break;
        }
        out.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool replaceFileSafely(const fs::path& target, std::string_view bytes, std::string_view keepSuffix,
                       std::string* failure) {
    // Reports a reason once, to the caller if it asked for it and to the log otherwise, and gives
    // the false to return.
    auto fail = [&](std::string reason) {
        if (failure)
            *failure = std::move(reason);
        else
            logError(reason);
        return false;
    };
    // In the target's own folder, because rename cannot cross file systems.
    fs::path tmp = target;
    tmp += ".tmp";
    std::error_code ec;
    if (!writeSynced(tmp, bytes)) {
        std::string reason = "could not write " + tmp.string() + ": " + std::strerror(errno);
        // A directory of that name is not ours to delete, and remove would take it if it were
        // empty.
        if (!fs::is_directory(tmp, ec)) fs::remove(tmp, ec);
        return fail(std::move(reason));
    }
    // The file being replaced is set aside by a second name (a hard link, else a copy); it takes
    // its kept name only once the new file is in place.
    fs::path kept = target, keptTmp = target;
    // For prefs.json and ".bak" these become prefs.json.bak and prefs.json.bak.tmp.
    kept += keepSuffix;
    keptTmp += std::string(keepSuffix) + ".tmp";
    bool keeping = false;
    if (!keepSuffix.empty() && isRegularFile(target)) {
        // link fails when its new name exists, so a leftover from an interrupted run has to go
        // first.
        fs::remove(keptTmp, ec);
        // The second name keeps the old bytes reachable after the rename below takes the target's
        // name away from them.
        keeping = ::link(target.c_str(), keptTmp.c_str()) == 0;
        if (!keeping) {
            // For file systems without hard links. If the copy fails too, the replacement still
            // goes ahead, only without a new backup.
            FileRead old = readRegularFile(target, kMaxCopiedBackup);
            keeping = old.status == FileRead::Status::Read && writeSynced(keptTmp, old.bytes);
            if (!keeping) {
                fs::remove(keptTmp, ec);
                logWarning("could not keep ", target.string(), " as ", kept.string(), "; ", kept.string(),
                           " stays as it was");
            }
        }
    }
    // The point of no return: before it the target holds the old bytes, after it the new ones,
    // with no state between.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        std::string reason = "could not replace " + target.string() + ": " + std::strerror(errno);
        fs::remove(tmp, ec);
        if (keeping) fs::remove(keptTmp, ec);
        return fail(std::move(reason));
    }
    syncFolder(target.parent_path());
    if (keeping) {
        // The target is already new here, so a failure only warns and the function still returns
        // true.
        if (::rename(keptTmp.c_str(), kept.c_str()) != 0) {
            logWarning("could not keep ", target.string(), "'s previous bytes as ", kept.string(), ": ",
                       std::strerror(errno));
            fs::remove(keptTmp, ec);
        }
        syncFolder(target.parent_path());
    }
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& file) {
    FileRead read = readRegularFile(file, kMaxWholeFile);
    // Missing and refused look the same to the caller, and the reason is dropped.
    if (read.status != FileRead::Status::Read) return std::nullopt;
    // `bytes` is a member, so without the move it would be copied.
    return std::move(read.bytes);
}

// ---- key-value store ----

namespace {
using Entry = std::variant<int, float, std::string>;

// The variant in each entry also records the type, so a key holds one value of one type at a time.
struct Store {
    std::map<std::string, Entry, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
    bool failing = false;  // the last write failed (and said so)
};

Store& store() {
    static Store s;
    return s;
}

Store& loaded() {
    auto& s = store();
    // load works on store() directly; going through this function would recurse.
    if (!s.loaded) Prefs::load();
    return s;
}

// Marks the store changed only when the value really changes.
void put(std::string_view key, Entry e) {
    auto& s = loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        // Values of different types are unequal, so writing float 1 over int 1 is a change and
        // alters the key's type.
        if (it->second == e) return;
        it->second = std::move(e);
    } else {
        s.values.emplace(std::string(key), std::move(e));
    }
    s.dirty = true;
}

// The value under `key` when it is stored as a T; nullptr when it is missing or of another type.
template <class T>
const T* storedAs(std::string_view key) {
    // The pointer leads into the map and is good only until the entry is changed or removed, so
    // the getters copy at once.
    auto& s = loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

fs::path Prefs::file() {
    return DataFolder::path() / "prefs.json";
}

void Prefs::load() {
    auto& s = store();
    s.values.clear();
    // Set before reading, so a missing or damaged file also counts as loaded and is not read again
    // on each access. Changes not yet saved are lost by a reload.
    s.loaded = true;
    s.dirty = false;
    auto text = readWholeFile(file());
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        // at() throws when a section is missing, so all three must be there, even if empty.
        for (auto& [k, v] : j.at("int").items()) s.values[k] = v.get<int>();
        for (auto& [k, v] : j.at("float").items()) s.values[k] = v.get<float>();
        for (auto& [k, v] : j.at("string").items()) s.values[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        logError("the key-value store ", file().string(), " is damaged and is ignored: ", e.what());
        // Drops entries read before the error, so a damaged file is never half used.
        s.values.clear();
    }
}

void Prefs::save() {
    auto& s = store();
    if (!s.dirty) return;
    // The sections are created up front because load insists on each of them.
    nlohmann::json j = {{"int", nlohmann::json::object()},
                        {"float", nlohmann::json::object()},
                        {"string", nlohmann::json::object()}};
    for (auto& [k, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            j["int"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j["float"][k] = *f;
        else
            j["string"][k] = std::get<std::string>(v);
    }
    // A store that cannot be written is tried again at the next change, not at every frame's end.
    std::string failure;
    const bool written = replaceFileSafely(file(), j.dump(1), ".bak", &failure);
    // Only the first failure in a row is logged; a successful save rearms the message.
    if (!written && !s.failing)
        logError("the key-value store was not saved (", failure, "); it is tried again at the next change");
    s.failing = !written;
    s.dirty = false;
}

int Prefs::getInt(std::string_view key, int fallback) {
    // No conversion between types: after setFloat("x", 2), getInt("x", 7) gives 7.
    const int* v = storedAs<int>(key);
    return v ? *v : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) {
    const float* v = storedAs<float>(key);
    return v ? *v : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    const std::string* v = storedAs<std::string>(key);
    return v ? *v : std::string(fallback);
}

void Prefs::setInt(std::string_view key, int value) {
    put(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    put(key, value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}
bool Prefs::hasKey(std::string_view key) {
    return loaded().values.count(key) > 0;
}

void Prefs::deleteKey(std::string_view key) {
    auto& s = loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        // Deleting an absent key does not mark the store changed, so it causes no write.
        s.values.erase(it);
        s.dirty = true;
    }
}

void Prefs::deleteAll() {
    auto& s = loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// Points the store at the engine's data folder and writes it back at frame ends.
class StorageModule : public Module {
public:
    explicit StorageModule(Engine& e) {
        // Must come before the load, which reads from the folder set here.
        DataFolder::set(e.config().dataDir);
        Prefs::load();
    }
    // Costs next to nothing in most frames, since save returns at once when nothing changed.
    void onFrameEnd() override { Prefs::save(); }
    void onShutdown() override { Prefs::save(); }
};

SKY_MODULE(StorageModule, -100);

}  // namespace sky
