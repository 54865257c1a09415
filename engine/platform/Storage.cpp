#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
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

fs::path defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skyburrow";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/skyburrow";
    return fs::temp_directory_path() / "skyburrow";
}
}  // namespace

const fs::path& DataFolder::path() {
    if (folder().empty()) folder() = defaultFolder();
    std::error_code ec;
    fs::create_directories(folder(), ec);
    return folder();
}

void DataFolder::set(fs::path f) {
    folder() = std::move(f);
}

// ---- files ----

namespace {
bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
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
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool replaceFileSafely(const fs::path& target, std::string_view bytes) {
    fs::path tmp = target;
    tmp += ".tmp";
    if (!writeSynced(tmp, bytes)) {
        logError("could not write ", tmp.string(), ": ", std::strerror(errno));
        std::error_code ec;
        if (!fs::is_directory(tmp, ec)) fs::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    if (fs::exists(target, ec)) {
        // The previous file becomes the backup; a hard link keeps it in place until the rename.
        fs::path bak = target, bakTmp = target;
        bak += ".bak";
        bakTmp += ".bak.tmp";
        fs::remove(bakTmp, ec);
        if (::link(target.c_str(), bakTmp.c_str()) != 0) {
            auto old = readWholeFile(target);
            if (!old || !writeSynced(bakTmp, *old))
                logWarning("could not keep a backup of ", target.string());
        }
        if (fs::exists(bakTmp, ec) && ::rename(bakTmp.c_str(), bak.c_str()) != 0)
            logWarning("could not keep a backup of ", target.string(), ": ", std::strerror(errno));
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        logError("could not replace ", target.string(), ": ", std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// ---- key-value store ----

namespace {
using Entry = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Entry, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
};

Store& store() {
    static Store s;
    return s;
}

Store& loaded() {
    auto& s = store();
    if (!s.loaded) Prefs::load();
    return s;
}

void put(std::string_view key, Entry e) {
    auto& s = loaded();
    s.values.insert_or_assign(std::string(key), std::move(e));
    s.dirty = true;
}
}  // namespace

fs::path Prefs::file() {
    return DataFolder::path() / "prefs.json";
}

void Prefs::load() {
    auto& s = store();
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    auto text = readWholeFile(file());
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& [k, v] : j.at("int").items()) s.values[k] = v.get<int>();
        for (auto& [k, v] : j.at("float").items()) s.values[k] = v.get<float>();
        for (auto& [k, v] : j.at("string").items()) s.values[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        logError("the key-value store ", file().string(), " is damaged and is ignored: ", e.what());
        s.values.clear();
    }
}

void Prefs::save() {
    auto& s = store();
    if (!s.dirty) return;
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
    if (replaceFileSafely(file(), j.dump(1))) s.dirty = false;
}

int Prefs::getInt(std::string_view key, int fallback) {
    auto& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) {
    auto& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    auto& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::string(fallback);
    if (auto* str = std::get_if<std::string>(&it->second)) return *str;
    return std::string(fallback);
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
        s.values.erase(it);
        s.dirty = true;
    }
}

void Prefs::deleteAll() {
    auto& s = loaded();
    s.values.clear();
    s.dirty = true;
}

// Points the store at the engine's data folder and writes it back at frame ends.
class StorageModule : public Module {
public:
    explicit StorageModule(Engine& e) {
        DataFolder::set(e.config().dataDir);
        Prefs::load();
    }
    void onFrameEnd() override { Prefs::save(); }
    void onShutdown() override { Prefs::save(); }
};

SKY_MODULE(StorageModule, -100);

}  // namespace sky
