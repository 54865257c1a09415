// A broken text set is read again at each rebuild of the text table; its faults are said once.
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "services/ObiektyManager.h"
#include "support/TempContent.h"

namespace {

// Each case starts its own game over its own content folder, whose only scene object is the
// registry, so the errors counted come from that one broken file.
TEST(TextSetErrors, EachFaultOfABrokenSetIsSaidOnceThoughTheTableIsRebuilt) {
    const struct {
        const char* name;
        const char* text;
        // Part of the one error line expected. It must name the place in the JSON, such as /rows/3
        // or rows.300, as well as the fault.
        const char* says;
    } cases[] = {
        {"not JSON", "{ \"rows\": ", "is not valid JSON (/rows: "},
        {"a number too large", R"({"rows": {"3": 1e999}})", "(/rows/3: number overflow parsing '1e999')"},
        {"a row out of range", R"({"rows": {"300": "far"}})", "rows.300 is not a row from 0 to 199"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempContent content;
        content.write("scenes/Main.json",
                      R"({"objects": [{"name": "Registry", "components": [{"type": "ObiektyManager"}]}]})");
        content.write("text/zh-Hans.json", c.text);
        sky::test::GameOptions options;
        options.contentDir = content.dir();
        sky::test::HeadlessGame game(options);
        game.advance(0.5);  // past the second rebuild of the table
        std::vector<std::string> said;
        // Only errors that name the broken file count, so other log output cannot change the
        // result.
        for (const sky::LogLine& l : game.log())
            if (l.level == sky::LogLevel::Error && l.text.find("zh-Hans.json") != std::string::npos)
                said.push_back(l.text);
        // A size that fails here is 0 or at least 2, so said[1] exists whenever it is printed, and
        // said[0] below is reached only when there is one entry.
        ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said[1]);
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
    }
}

}  // namespace
