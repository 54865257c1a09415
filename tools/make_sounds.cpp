// Writes the placeholder sounds and music into the content folder's sounds/, where the engine looks
// clips up by resource path (see tools/sound/SoundSynth.h).
//   make_sounds [--out DIR] [--seed N] [--check]
// The default folder is the project's content/ and the default seed 1, which gives the committed
// clips. --check writes nothing and fails when a clip differs from what the seed gives.
#include <string>

#include "tools/ContentTool.h"
#include "tools/sound/SoundSynth.h"

int main(int argc, char** argv) {
    contenttool::Options o;
    if (int rc = contenttool::parse(argc, argv, "make_sounds", o); rc >= 0) return rc;
    std::vector<contenttool::GeneratedFile> files;
    for (const soundsynth::Recipe& r : soundsynth::manifest()) {
        const std::vector<uint8_t> wav = soundsynth::synthesize(r, o.seed);
        files.push_back({"sounds/" + std::string(r.path) + ".wav", std::string(wav.begin(), wav.end())});
    }
    return contenttool::writeOrCheck(files, o, "make_sounds");
}
