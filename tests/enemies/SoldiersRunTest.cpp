// Two minutes of an automatic run with the soldiers in the world: nothing goes wrong, and the run's
// list of live foot soldiers never holds one that has left, so the waves keep coming.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/Session.h"
#include "enemies/Armia.h"
#include "enemies/Wrog.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"

namespace {

TEST(SoldiersRun, TwoMinutesOfPlayKeepTheListOfLiveSoldiersTrueAndLogNoError) {
    sky::test::HeadlessGame game;
    skyburrow::Session session(true);
    size_t most = 0;
    auto listIsTrue = [] {
        for (const auto& t : Master::instance->Wrogowie) {
            const Wrog* w = t ? t->object().getComponent<Wrog>() : nullptr;
            if (!w || !w->object().activeInHierarchy() || w->ArmiaSkr) return false;
        }
        return true;
    };
    for (int frame = 0; frame < 120 * 60; ++frame) {
        session.beforeFrame(game.engine());
        game.step();
        most = std::max(most, Master::instance->Wrogowie.size());
        if (frame % 60 == 0) {
            ASSERT_TRUE(listIsTrue()) << "at frame " << frame;
        }
    }
    EXPECT_TRUE(listIsTrue());
    EXPECT_GT(most, 0u) << "soldiers were spawned";
    for (const sky::LogLine& line : game.log()) EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
}

}  // namespace
