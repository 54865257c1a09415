// Writes the placeholder sounds and music into the content folder (see tools/SoundSynth.h).
//   make_sounds [--out DIR] [--seed N]
// The default folder is the project's content/ and the default seed 1, which gives the committed clips.
#include <cstdio>
#include <string>

#include "tools/ContentTool.h"
#include "tools/SoundSynth.h"

int main(int argc, char** argv) {
    contenttool::Options o;
    if (int rc = contenttool::parse(argc, argv, "make_sounds", false, o); rc >= 0) return rc;
    size_t total = 0, count = 0;
    for (const soundsynth::Recipe& r : soundsynth::manifest()) {
        std::vector<uint8_t> bytes = soundsynth::synthesize(r, o.seed);
        std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!contenttool::write(o.out / (std::string(r.path) + ".wav"), view, "make_sounds")) return 1;
        total += bytes.size();
        ++count;
    }
    std::printf("make_sounds: %zu clips, %zu bytes, into %s\n", count, total, o.out.string().c_str());
    return 0;
}
