// Gold and sheep in a real run: in two minutes the automatic player eats sheep, breaks nuggets out
// of the pieces' gold veins into coins, and nothing logs an error or a missing template.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"

namespace {

TEST(GoldAndSheepRunTest, TwoMinutesOfPlayEatSheepAndBurstNuggetsWithoutAnError) {
    sky::test::GameOptions o;
    o.seed = 1;
    sky::test::HeadlessGame game(o);
    game.step();
    ASSERT_TRUE(skyburrow::Autoplay::startRun(game.engine()));
    skyburrow::Autoplay player;
    const Master& master = *Master::instance;
    int eaten = 0, last = master.ileOwiec;
    while (game.engine().time().time < 120) {
        player.frame();
        game.step();
        if (master.ileOwiec > last) eaten += master.ileOwiec - last;
        last = master.ileOwiec;
    }
    player.release();
    int bursts = 0;
    for (const sky::LogLine& line : game.log()) {
        EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
        bursts += line.text.find("a nugget bursts into coins") != std::string::npos;
        for (const char* path : {"\"Prefab/Owca\"", "\"Prefab/Zloto\"", "\"Prefab/Cpack3\""})
            EXPECT_EQ(line.text.find(path), std::string::npos) << line.text;
    }
    EXPECT_GT(eaten, 0) << "sheep eaten";
    EXPECT_GT(bursts, 0) << "nuggets burst into coins";
}

}  // namespace
