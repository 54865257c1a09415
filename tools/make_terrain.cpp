// Writes the terrain content into the content folder (see tools/terrain/Terrain.h): the terrain
// scenes and the castle templates.
//   make_terrain [--out DIR] [--seed N] [--check]
// The default folder is the project's content/ and the default seed 1, which gives the committed
// files. --check writes nothing and fails when a file differs from what the seed gives.
#include "tools/ContentTool.h"
#include "tools/terrain/Terrain.h"

int main(int argc, char** argv) {
    contenttool::Options o;
    if (int rc = contenttool::parse(argc, argv, "make_terrain", o); rc >= 0) return rc;
    return contenttool::writeOrCheck(terraingen::allFiles(o.seed), o, "make_terrain");
}
