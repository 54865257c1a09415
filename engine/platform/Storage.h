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

// Replaces `target` with `bytes` so that a crash or a failed write never leaves a broken file: the
// bytes go to a temporary file in the same folder, which is flushed and synced and then renamed over
// the target; the previous file is kept as `<target>.bak`. Returns false (logged) on any failure, in
// which case the target is untouched.
bool replaceFileSafely(const std::filesystem::path& target, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// The persistent key-value store: ints, floats and strings by key, kept in one small file of the data
// folder. Writes are saved at the end of the frame (and when the engine shuts down). A damaged store
// file is logged and the store starts empty; the file is left as it is until the next write.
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
