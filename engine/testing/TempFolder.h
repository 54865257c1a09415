// A throw-away folder: a new, empty folder under the system's temporary folder, removed with all it
// holds when the TempFolder goes. The headless game keeps its data in one; tests and benchmarks lay
// out content in one.
#pragma once

#include <filesystem>
#include <string>

namespace sky::test {

class TempFolder {
public:
    // `prefix` starts the folder's name, which ends in six random characters; throws when the
    // system cannot make the folder.
    explicit TempFolder(const std::string& prefix = "skyburrow-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes `text` at a path relative to the folder ("scenes/Main.json", "Prefab/Coin.json").
    void write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace sky::test
