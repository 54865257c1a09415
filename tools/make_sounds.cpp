// Writes the placeholder sounds and music into the content folder (see tools/SoundSynth.h).
//   make_sounds [--out DIR] [--seed N]
// The default folder is the project's content/ and the default seed 1, which gives the committed clips.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/SoundSynth.h"

int main(int argc, char** argv) {
    std::filesystem::path out = SKY_CONTENT_DIR;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) {
                std::fprintf(stderr, "make_sounds: --seed takes a whole number\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: make_sounds [--out DIR] [--seed N]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    size_t total = 0, count = 0;
    for (const soundsynth::Recipe& r : soundsynth::manifest()) {
        std::filesystem::path file = out / (std::string(r.path) + ".wav");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::vector<uint8_t> bytes = soundsynth::synthesize(r, seed);
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
            return 1;
        }
        total += bytes.size();
        ++count;
    }
    std::printf("make_sounds: %zu clips, %zu bytes, into %s\n", count, total, out.string().c_str());
    return 0;
}
