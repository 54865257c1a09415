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

#include "tools/ContentTool.h"
#include "tools/TerrainGen.h"

int main(int argc, char** argv) {
    contenttool::Options o;
    if (int rc = contenttool::parse(argc, argv, "make_terrain", true, o); rc >= 0) return rc;
    size_t total = 0, count = 0, differ = 0;
    for (const terraingen::Plik& f : terraingen::wszystkiePliki(o.seed)) {
        std::filesystem::path file = o.out / f.sciezka;
        if (o.check) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream have;
            have << in.rdbuf();
            if (!in || have.str() != f.tresc) {
                std::fprintf(stderr, "make_terrain: %s differs\n", file.string().c_str());
                ++differ;
            }
        } else if (!contenttool::write(file, f.tresc, "make_terrain")) {
            return 1;
        }
        total += f.tresc.size();
        ++count;
    }
    if (o.check) {
        std::printf("make_terrain: %zu files checked, %zu differ\n", count, differ);
        return differ ? 1 : 0;
    }
    std::printf("make_terrain: %zu files, %zu bytes, into %s\n", count, total, o.out.string().c_str());
    return 0;
}
