// Throw-away folders for tests. A TempFolder is a new, empty folder under the system's temporary
// folder, removed with all it holds when the TempFolder goes; a TempContent is one laid out as a
// content folder, for tests that need scene and template files of their own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {

class TempFolder {
public:
    // `prefix` starts the folder's name, which ends in six random characters.
    explicit TempFolder(const std::string& prefix = "skyburrow-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) throw std::runtime_error("cannot make a temporary folder like " + pattern);
        dir_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes `text` at a path relative to the folder ("scenes/Main.json", "Prefab/Coin.json").
    void write(const std::string& relative, const std::string& text) const {
        auto p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

class TempContent : public TempFolder {
public:
    TempContent() : TempFolder("skyburrow-content") { std::filesystem::create_directories(dir() / "scenes"); }
};

}  // namespace testsupport
