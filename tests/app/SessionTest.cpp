// The program's session of runs: one run after another through the menus (the automatic player
// clicks Play, and the way back from the results), each ended by death or by the back key, each
// later one on fresh ground; and the automatic player that, told to, ends its runs past the level's
// target, and leaves one of them with the back key pressed twice.
#include <gtest/gtest.h>

#include "autoplay/Session.h"
#include "dragon/Kulka.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "run/Teren.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace {

using skyburrow::Session;

struct Played {
    sky::test::HeadlessGame game;
    Session session;
    explicit Played(bool autoplay, skyburrow::Autoplay::Settings settings = {})
        : session(autoplay, settings) {}

    void frame() {
        session.beforeFrame(game.engine());
        game.step();
    }
    // Plays until `done` or `seconds` of game frames have passed; whether `done` held.
    template <class F>
    bool until(F done, double seconds) {
        for (long n = static_cast<long>(seconds * 60); n > 0; --n) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    size_t ended() {
        size_t n = 0;
        for (const Session::Run& r : session.runs()) n += r.end != Session::End::Playing ? 1 : 0;
        return n;
    }
    const Master& master() { return *Master::instance; }
};

TEST(Session, ARunThatEndsIsFollowedByTheNextOnFreshGroundAndEachEndIsKept) {
    // The automatic player flies, and the test ends the runs.
    skyburrow::Autoplay::Settings flyOnly;
    flyOnly.endRuns = false;
    flyOnly.leaveRun = 0;
    Played p(true, flyOnly);
    ASSERT_TRUE(p.until([&] { return p.session.runs().size() == 1; }, 6))
        << "the automatic player pressed Play";
    EXPECT_TRUE(p.game.logContains("Autoplay: clicks Play"));
    ASSERT_EQ(p.session.runs().size(), 1u);
    EXPECT_EQ(p.session.runs()[0].end, Session::End::Playing);
    // Some metres, then the life runs out.
    ASSERT_TRUE(p.until([&] { return p.master().Dystans >= 20; }, 20));
    PlayerManager::instance->setLife(0);
    EXPECT_EQ(p.session.deaths(), 0);
    p.frame();
    EXPECT_EQ(p.session.deaths(), 1);
    ASSERT_TRUE(p.until([&] { return p.session.runs().size() == 2; }, 30))
        << "the next run starts through the results and the main page";
    EXPECT_TRUE(p.game.logContains("Autoplay: clicks Home"));
    const Session::Run first = p.session.runs()[0];
    EXPECT_EQ(first.end, Session::End::Death);
    EXPECT_GE(first.distance, 20);

    // The second run on fresh ground, left with the back key: the first press pauses, the second leaves.
    EXPECT_TRUE(p.master().GameOn);
    EXPECT_LT(p.master().Dystans, 2);
    EXPECT_TRUE(p.until([&] { return p.master().Dystans >= 5; }, 10));
    p.game.tapKey(sky::Key::Escape);
    EXPECT_TRUE(p.master().getPauza());
    p.game.tapKey(sky::Key::Escape);
    ASSERT_TRUE(p.until([&] { return p.session.runs().size() == 3; }, 20));
    EXPECT_EQ(p.session.runs()[1].end, Session::End::Left);
    EXPECT_GE(p.session.runs()[1].distance, 5);
    EXPECT_EQ(p.session.deaths(), 1);

    // The third starts from the origin again and counts from nothing.
    EXPECT_TRUE(p.until([&] { return p.master().Dystans >= 3; }, 10));
    ASSERT_FALSE(p.master().Tereny.empty());
    EXPECT_LT(p.master().Tereny.front()->transform().position().x, 1);
    EXPECT_EQ(p.session.runs()[2].end, Session::End::Playing);
}

TEST(Session, TheAutomaticPlayerEndsItsRunsPastTheTargetAndLeavesItsSecondRunWithTheBackKey) {
    // Told to end its runs past the target rather than fight the bosses.
    skyburrow::Autoplay::Settings ending;
    ending.endRuns = true;
    Played p(true, ending);
    ASSERT_TRUE(p.until([&] { return p.ended() >= 2 && p.session.runs().size() >= 3; }, 240));
    const std::vector<Session::Run> runs = p.session.runs();
    ASSERT_GE(runs.size(), 3u);
    // The first: the level flown, then down under the ground until the oxygen has taken the life.
    EXPECT_EQ(runs[0].end, Session::End::Death);
    EXPECT_GE(runs[0].distance, PlayerManager::JakiDystansSetup(1));
    EXPECT_GE(p.session.deaths(), 1);
    // The second: left with two presses of the back key, the first of which paused the run.
    EXPECT_EQ(runs[1].end, Session::End::Left);
    EXPECT_GE(runs[1].distance, p.session.player().settings().leaveAt);
    EXPECT_LT(runs[1].distance, PlayerManager::JakiDystansSetup(1));
    EXPECT_TRUE(p.game.logContains("Autoplay: back key 2 of 2"));
    EXPECT_TRUE(p.game.logContains("this.PauzaT>>>>>>>>>>>True"));
    // Every run went through the results: counted, and its coins added to the total.
    int coins = 0;
    for (size_t i = 0; i < 2; ++i) coins += runs[i].coins;
    EXPECT_EQ(DataCR::instance->IleRazyEnd, 2);
    EXPECT_EQ(DataCR::instance->getTotalCoin(), coins);
    // The third is played on fresh ground, from the castle built again.
    ASSERT_FALSE(p.master().Tereny.empty());
    EXPECT_TRUE(p.master().Tereny.front()->getComponent<Teren>()->Pierwszy);
    EXPECT_TRUE(p.until([&] { return p.master().Dystans >= 10; }, 20));
    EXPECT_EQ(p.session.runs()[2].end, Session::End::Playing);
    for (const sky::LogLine& line : p.game.log()) EXPECT_NE(line.level, sky::LogLevel::Error) << line.text;
}

}  // namespace
