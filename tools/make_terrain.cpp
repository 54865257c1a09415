// Writes the terrain content into the content folder (see tools/TerrainGen.h): the terrain scenes
// and the castle templates.
//   make_terrain [--out DIR] [--seed N] [--check]
// The default folder is the project's content/ and the default seed 1, which gives the committed
// files. --check writes nothing and fails when a file differs from what the seed gives.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/TerrainGen.h"

int main(int argc, char** argv) {
    std::filesystem::path out = SKY_CONTENT_DIR;
    uint64_t seed = 1;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) {
                std::fprintf(stderr, "make_terrain: --seed takes a whole number\n");
                return 2;
            }
        } else if (a == "--check") {
            check = true;
        } else {
            std::fprintf(stderr, "usage: make_terrain [--out DIR] [--seed N] [--check]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    size_t total = 0, count = 0, differ = 0;
    for (const terraingen::Plik& f : terraingen::wszystkiePliki(seed)) {
        std::filesystem::path file = out / f.sciezka;
        if (check) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream have;
            have << in.rdbuf();
            if (!in || have.str() != f.tresc) {
                std::fprintf(stderr, "make_terrain: %s differs\n", file.string().c_str());
                ++differ;
            }
        } else {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            std::ofstream o(file, std::ios::binary | std::ios::trunc);
            o << f.tresc;
            if (!o) {
                std::fprintf(stderr, "make_terrain: cannot write %s\n", file.string().c_str());
                return 1;
            }
        }
        total += f.tresc.size();
        ++count;
    }
    if (check) {
        std::printf("make_terrain: %zu files checked, %zu differ\n", count, differ);
        return differ ? 1 : 0;
    }
    std::printf("make_terrain: %zu files, %zu bytes, into %s\n", count, total, out.string().c_str());
    return 0;
}
