// Damaged content of every kind, met by the running engine: each fault is said once, naming the file
// and the JSON path, and the game runs on.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/testing/HeadlessGame.h"
#include "support/TempContent.h"

using namespace sky;

namespace {
// A component with the kinds of field content most often gets wrong.
struct Sturdy : Component {
    int count = 0;
    float speed = 0;
    Vec3 offset{};
    Ref<SceneObject> other;
    TemplateRef spawnable;
};
}  // namespace

// These names are the JSON keys the scenes below use and the last parts of the paths the messages
// are expected to give, so renaming one means changing the cases too.
SKY_COMPONENT(Sturdy) {
    t.field("count", &Sturdy::count)
        .field("speed", &Sturdy::speed)
        .field("offset", &Sturdy::offset)
        .field("other", &Sturdy::other)
        .field("spawnable", &Sturdy::spawnable);
}

namespace {

// A main scene of one object with one Sturdy whose fields are `fields` ("\"count\": 3").
std::string sturdyScene(const std::string& fields) {
    // The fields are pasted right after a comma, so they must not be empty: the comma would be
    // left hanging and the JSON would fail to parse for another reason than the one under test.
    return R"({"objects": [{"name": "A", "components": [{"type": "Sturdy", )" + fields + "}]}]}";
}

// Objects `depth` deep, each the only child of the one above.
std::string nestedScene(int depth) {
    // The openings come first and are then closed in equal number. A depth of 2 gives {"objects":
    // [{"name": "N", "children": [{"name": "N", "children": []}]}]}, so the innermost object has
    // an empty list of children. It is built with loops, so the depth costs no stack here.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Objects S0, S1 and so on, each with a renderer that asks for the same picture. The comma goes
// before every object but the first, so a count of 0 still gives a valid empty list.
std::string spriteScene(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i)
        text += (i ? ", " : "") + std::string(R"({"name": "S)") + std::to_string(i) +
                R"(", "components": [{"type": "SpriteRenderer", "sprite": "art/Bad"}]})";
    return text + "]}";
}

// Each case writes a small content folder, runs a game on it for three frames and searches the log
// for lines naming the faulty file. Exactly one must be there, with the expected words and level.
// A crash, a silent fault and a repeated message all fail the test.
TEST(ContentErrors, EachFaultIsSaidOnceWithItsFileAndPathAndTheGameRunsOn) {
    const char* kMain = "scenes/Main.json";
    // The files are given as path and text. An empty text for physics.json has a meaning of its
    // own: the file is removed instead of written. The expected words are only a part of the line,
    // so the rest of the message may change freely.
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;  // besides an empty physics.json
        const char* file;                          // the file the one line names
        const char* says;                          // and what it says
        // Left out by every case but the last, where settings that are absent give only a warning.
        LogLevel level = LogLevel::Error;
    };
    // The number cases separate three limits. 1e999 exceeds a double (about 1.8e308) and is met
    // while parsing, so its path counts positions, as in /objects/0. 1e300 and 1e39 fit a double
    // but not a float (about 3.4e38), so they are met later, when fields are read, and the path
    // uses the object's name, as in /objects/A. 10000000000 exceeds an int. The nesting cases must
    // stop at the limit of 64, the template one because it would never end by itself. The picture
    // case has fifteen users but allows one line.
    const Case cases[] = {
        {"a number too large for a double in a field",
         {{kMain, sturdyScene(R"("speed": 1e999)")}},
         kMain,
         "/objects/0/components/0/speed: number overflow parsing '1e999'"},
        {"a number too large for a double in a position",
         {{kMain, R"({"objects": [{"name": "A", "position": [0, -1e999]}]})"}},
         kMain,
         "/objects/0/position/1: number overflow"},
        {"a number too large for a double in a template",
         {{kMain, R"({"objects": [{"name": "A", "template": "Prefab/Big"}]})"},
          {"Prefab/Big.json", R"({"name": "Big", "scale": [1e999, 1]})"}},
         "Prefab/Big.json",
         "/scale/0: number overflow"},
        {"a number too large for a float",
         {{kMain, sturdyScene(R"("speed": 1e300)")}},
         kMain,
         "/objects/A/components/Sturdy/speed: the number is out of range"},
        {"a position too large for a float",
         {{kMain, R"({"objects": [{"name": "A", "position": [1e39, 0]}]})"}},
         kMain,
         "/objects/A/position: a number in [x, y, z] is out of range"},
        {"a whole number too large for an int",
         {{kMain, sturdyScene(R"("count": 10000000000)")}},
         kMain,
         "Sturdy/count: expected a whole number from -2147483648 to 2147483647"},
        {"objects nested 20,000 deep",
         {{kMain, nestedScene(20'000)}},
         kMain,
         "objects nest more than 64 deep"},
        {"a template that holds itself",
         {{kMain, R"({"objects": [{"name": "A", "template": "Prefab/Loop"}]})"},
          {"Prefab/Loop.json",
           R"({"name": "Loop", "children": [{"name": "Again", "template": "Prefab/Loop"}]})"}},
         "Prefab/Loop.json",
         "Again: template \"Prefab/Loop\" nests templates more than 64 deep"},
        {"text for a whole number",
         {{kMain, sturdyScene(R"("count": "three")")}},
         kMain,
         "/objects/A/components/Sturdy/count: expected a whole number"},
        {"an object for a position",
         {{kMain, sturdyScene(R"("offset": {"x": 1})")}},
         kMain,
         "/objects/A/components/Sturdy/offset: expected [x, y, z]"},
        {"a number for the children",
         {{kMain, R"({"objects": [{"name": "A", "children": 5}]})"}},
         kMain,
         "/objects/A/children: expected a list of children"},
        {"text for a pool's count",
         {{kMain, R"({"objects": [{"name": "P", "components": [{"type": "SpawnPool", "poolName": "P",
             "prefabs": [{"prefab": "Prefab/Exists", "preload": "many"}]}]}]})"},
          {"Prefab/Exists.json", R"({"name": "E"})"}},
         kMain,
         "/objects/P/components/SpawnPool/prefabs/0/preload: expected a whole number of 0 or more"},
        {"a negative count",
         {{kMain, R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem",
             "bursts": [{"time": 0, "count": -5}]}]}]})"}},
         kMain,
         "/objects/P/components/ParticleSystem/bursts/0: a burst has a \"time\" (seconds) and a whole "
         "\"count\" of 0"},
        {"a reference to no object",
         {{kMain, sturdyScene(R"("other": "B/C")")}},
         kMain,
         "/objects/A/components/Sturdy/other: no object at \"B/C\""},
        {"a reference to no template",
         {{kMain, sturdyScene(R"("spawnable": "Prefab/Nope")")}},
         kMain,
         "/objects/A/components/Sturdy/spawnable: unknown template \"Prefab/Nope\""},
        {"a damaged picture used fifteen times",
         {{kMain, spriteScene(15)}, {"art/Bad.png", "not a picture"}},
         "art/Bad.png",
         "cannot read the picture"},
        {"physics settings with a number too large for a double",
         {{kMain, R"({"objects": []})"}, {"physics.json", R"({"gravity": [0, 1e999]})"}},
         "physics.json",
         "(/gravity/1: number overflow parsing '1e999'); default physics settings used"},
        {"physics settings with a number too large for a float",
         {{kMain, R"({"objects": []})"}, {"physics.json", R"({"gravity": [0, 1e300]})"}},
         "physics.json",
         "gravity: expected [x, y] of numbers in range"},
        {"no physics settings",
         {{kMain, R"({"objects": []})"}, {"physics.json", ""}},
         "physics.json",
         "no physics settings",
         LogLevel::Warning},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        // A new folder for every case, so files written for one cannot hide or cause a fault in
        // the next.
        testsupport::TempContent content;
        // Valid empty settings come first because their absence is itself reported. A case that
        // brings its own physics.json is written afterwards and so replaces them.
        content.write("physics.json", "{}");
        for (const auto& [file, text] : c.files) content.write(file, text);
        if (c.files.count("physics.json") && c.files.at("physics.json").empty())
            std::filesystem::remove(content.dir() / "physics.json");

        test::GameOptions options;
        options.contentDir = content.dir();
        // The game is created only when the folder is complete, since it meets the content as it
        // starts.
        test::HeadlessGame game(options);
        // Several frames, so a fault that is reported again each frame shows up as more than one
        // line.
        game.step(3);

        std::vector<const LogLine*> naming;
        // Lines are picked by file name alone, not by the expected words, so a second, different
        // message about the same file is caught too. Debug lines do not count.
        for (const LogLine& l : game.log())
            if (l.level != LogLevel::Debug && l.text.find(c.file) != std::string::npos) naming.push_back(&l);
        // On failure this shows the extra line. Index 1 exists there: the size is neither 1 nor,
        // on that branch, 0, so it is at least 2. The assertion also guards the reads of the first
        // entry below.
        ASSERT_EQ(naming.size(), 1u) << (naming.empty() ? "" : naming[1]->text);
        EXPECT_NE(naming[0]->text.find(c.says), std::string::npos) << naming[0]->text;
        EXPECT_EQ(naming[0]->level, c.level) << naming[0]->text;
    }
}

}  // namespace
