// Files the game keeps on this machine: the data folder, crash-safe replacement of a file, and the
// persistent key-value store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

class DataFolder {
public:
    // The folder the game keeps its files in: the one set for this run, else
    // $XDG_DATA_HOME/skyburrow, else ~/.local/share/skyburrow. Created on first use.
    static const std::filesystem::path& path();
    static void set(std::filesystem::path folder);
};

// What reading one file found.
struct FileRead {
    enum class Status {
        Read,     // `bytes` holds the whole file
        Missing,  // nothing is there
        Refused,  // something is there that was not read: `reason` says what, e.g. "is a directory"
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string reason;
};

// Reads `file` when it is a regular file (or a link to one) of at most `maxBytes`. Directories,
// FIFOs, devices, links that lead nowhere, larger files and files that cannot be opened or read are
// refused without blocking and without reading more than `maxBytes + 1` bytes.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces `target` with `bytes` so that a crash or a failed write never leaves a broken file: the
// bytes go to a temporary file in the same folder, which is flushed and synced and then renamed over
// the target. A regular file being replaced is kept as `<target><keepSuffix>` (nothing is kept when
// the suffix is empty), and only once the new file is in place: on any failure the target and the
// kept file are both untouched. Returns false on failure, with the reason in `failure` when given,
// else logged.
bool replaceFileSafely(const std::filesystem::path& target, std::string_view bytes,
                       std::string_view keepSuffix = ".bak", std::string* failure = nullptr);

// The whole file, or nothing when it is not a regular file that can be read (see readRegularFile).
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// The persistent key-value store: ints, floats and strings by key, kept in one small file of the data
// folder. A write that changes a value is saved at the end of the frame (and when the engine shuts
// down); writing the value a key already holds changes nothing. A damaged store file is logged and
// the store starts empty; the file is left as it is until the next write.
class Prefs {
public:
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Writes the store now if anything changed.
    static void save();
    // Reads the store file of the data folder again (the engine does this when it starts).
    static void load();
    static std::filesystem::path file();
};

}  // namespace sky
