// Every template, sound and picture the game's code loads by a path written in it is in content: a
// missing one is a silent hole in play (nothing spawns, nothing sounds). The few that the game asks
// for before the work that brings them has landed are listed apart, each with what brings it, and a
// listed path that has arrived must leave the list. (Sounds named by the catalogue and by content
// files are checked with the clips, in tests/services/AudioClipsTest.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SKY_CONTENT_DIR;
const fs::path kSource = kContent.parent_path();

// Asked for by the code, brought by later work: path -> what brings it.
const std::map<std::string, std::string> kBroughtLater = {};

enum class Kind { Template, Sound, Picture };

struct Pattern {
    Kind kind;
    std::regex re;  // group 1 is the resource path
};

// How the code names a resource by path: template paths always start "Prefab/"; sounds and pictures
// are the whole first argument of the calls that load them (a literal that is only the start of a
// path, such as a folder, is not a path).
const Pattern kPatterns[] = {
    {Kind::Template, std::regex(R"re("(Prefab/[A-Za-z0-9_]+)")re")},
    {Kind::Sound,
     std::regex(R"re((?:FromStringE?|AudioClip::load(?:Async)?|playMusic)\(\s*"([^"]+)"\s*[,)])re")},
    {Kind::Picture, std::regex(R"re(Texture::load\(\s*"([^"]+)"\s*[,)])re")},
    {Kind::Picture, std::regex(R"re("(Fonty/[A-Za-z0-9_]+)")re")},
};

bool inContent(Kind kind, const std::string& path) {
    switch (kind) {
        case Kind::Template:
            return fs::is_regular_file(kContent / (path + ".json"));
        case Kind::Sound:
            return fs::is_regular_file(kContent / "sounds" / (path + ".wav"));
        case Kind::Picture:  // drawn (SVG) or painted (PNG)
            return fs::is_regular_file(kContent / (path + ".svg")) ||
                   fs::is_regular_file(kContent / (path + ".png"));
    }
    return false;
}

// Every resource path the game's own code writes, with the first file that writes it.
std::map<std::string, std::pair<Kind, std::string>> pathsInCode() {
    std::map<std::string, std::pair<Kind, std::string>> found;
    for (const char* folder :
         {"services", "run", "dragon", "enemies", "screens", "publisher", "autoplay", "app"}) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (const auto& p : kPatterns)
                for (std::sregex_iterator m(text.begin(), text.end(), p.re), end; m != end; ++m)
                    found.emplace((*m)[1].str(),
                                  std::make_pair(p.kind, fs::relative(e.path(), kSource).string()));
        }
    }
    return found;
}

}  // namespace

TEST(LoadedPaths, EveryPathTheCodeLoadsIsInContent) {
    const auto found = pathsInCode();
    ASSERT_GT(found.size(), 40u) << "the patterns no longer find the code's paths";
    for (const auto& [path, where] : found) {
        if (kBroughtLater.count(path)) continue;
        EXPECT_TRUE(inContent(where.first, path))
            << path << " (named in " << where.second << ") is not in content";
    }
}

TEST(LoadedPaths, WhatIsBroughtLaterIsStillMissingAndStillAskedFor) {
    const auto found = pathsInCode();
    for (const auto& [path, bringer] : kBroughtLater) {
        auto it = found.find(path);
        if (it == found.end()) {
            ADD_FAILURE() << path << " is no longer named by the code: take it off the list";
            continue;
        }
        EXPECT_FALSE(inContent(it->second.first, path))
            << path << " has arrived with " << bringer << ": take it off the list";
    }
}
