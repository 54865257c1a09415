// What the content generators share: their command line and the writing of one file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace contenttool {

struct Options {
    std::filesystem::path out = SKY_CONTENT_DIR;  // the project's content/
    uint64_t seed = 1;                            // the seed of the committed files
    bool check = false;
};

// Reads [--out DIR] [--seed N] and, when allowed, [--check]; returns -1 to go on, else the exit code.
inline int parse(int argc, char** argv, const char* tool, bool allowCheck, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            o.seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) {
                std::fprintf(stderr, "%s: --seed takes a whole number\n", tool);
                return 2;
            }
        } else if (allowCheck && a == "--check") {
            o.check = true;
        } else {
            std::fprintf(stderr, "usage: %s [--out DIR] [--seed N]%s\n", tool,
                         allowCheck ? " [--check]" : "");
            return a == "--help" ? 0 : 2;
        }
    }
    return -1;
}

// Writes `bytes` to `file`, making its folder; false (said on standard error) when it cannot.
inline bool write(const std::filesystem::path& file, std::string_view bytes, const char* tool) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) std::fprintf(stderr, "%s: cannot write %s\n", tool, file.string().c_str());
    return static_cast<bool>(f);
}

}  // namespace contenttool
