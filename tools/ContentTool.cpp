/*
 * Shared command line and output handling for tools that generate content files. A tool passes its
 * arguments to parse, which fills Options or gives an exit code, then hands its generated files to
 * writeOrCheck, which writes them below the output folder or, with --check, compares them with
 * what is there. Messages start with the tool's name.
 */
#include "tools/ContentTool.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace contenttool {

std::filesystem::path contentFolder() {
    return SKY_CONTENT_DIR;
}

// Returns -1 when the tool should go on; any other value is its exit code. An --out or --seed
// without a value falls through to the usage text and gives 2.
int parse(int argc, char** argv, const char* tool, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            o.seed = std::strtoull(argv[++i], &end, 10);
            // strtoull stops at the first character it cannot use, so 12x leaves end at the x and
            // is refused.
            if (!end || *end) {
                std::fprintf(stderr, "%s: --seed takes a whole number\n", tool);
                return 2;
            }
        } else if (a == "--check") {
            o.check = true;
        } else {
            std::fprintf(stderr, "usage: %s [--out DIR] [--seed N] [--check]\n", tool);
            return a == "--help" ? 0 : 2;
        }
    }
    return -1;
}

bool write(const std::filesystem::path& file, std::string_view bytes, const char* tool) {
    std::error_code ec;
    // The error code is not reported here, as a missing folder makes the open below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) std::fprintf(stderr, "%s: cannot write %s\n", tool, file.string().c_str());
    return static_cast<bool>(f);
}

int writeOrCheck(const std::vector<GeneratedFile>& files, const Options& o, const char* tool) {
    size_t total = 0, differ = 0;
    for (const GeneratedFile& f : files) {
        const std::filesystem::path file = o.out / f.path;
        if (o.check) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream have;
            have << in.rdbuf();
            // A file that cannot be opened counts as different.
            if (!in || have.str() != f.bytes) {
                std::fprintf(stderr, "%s: %s differs\n", tool, file.string().c_str());
                ++differ;
            }
        } else if (!write(file, f.bytes, tool)) {
            // Writing stops at the first failure and keeps the files already written, while a
            // check goes on to list every difference.
            return 1;
        }
        total += f.bytes.size();
    }
    if (o.check) {
        std::printf("%s: %zu files checked, %zu differ\n", tool, files.size(), differ);
        return differ ? 1 : 0;
    }
    std::printf("%s: %zu files, %zu bytes, into %s\n", tool, files.size(), total, o.out.string().c_str());
    return 0;
}

}  // namespace contenttool
