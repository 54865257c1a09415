// What the content generators share: their command line, and writing their files into the content
// folder or checking the committed ones against them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace contenttool {

// The project's content/ folder.
std::filesystem::path contentFolder();

struct Options {
    std::filesystem::path out = contentFolder();
    uint64_t seed = 1;   // the seed of the committed files
    bool check = false;  // compare with the files there instead of writing
};

// One file a generator makes: its path below the content folder and its bytes.
struct GeneratedFile {
    std::string path;
    std::string bytes;
};

// Reads [--out DIR] [--seed N] [--check]; returns -1 to go on, else the exit code.
int parse(int argc, char** argv, const char* tool, Options& o);

// Writes `bytes` to `file`, making its folder; false (said on standard error) when it cannot.
bool write(const std::filesystem::path& file, std::string_view bytes, const char* tool);

// Writes every file below `o.out`, or with `o.check` compares each with the file there and names
// those that differ; prints one summary line and returns the exit code.
int writeOrCheck(const std::vector<GeneratedFile>& files, const Options& o, const char* tool);

}  // namespace contenttool
