/*
 * Makes a uniquely named folder with mkdtemp and deletes it recursively in the destructor.
 */
#include "engine/testing/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace sky::test {

TempFolder::TempFolder(const std::string& prefix) {
    // mkdtemp overwrites the X's in place, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot make a temporary folder like " + pattern);
    dir_ = made;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    auto p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace sky::test
