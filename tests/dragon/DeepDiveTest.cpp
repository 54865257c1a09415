// The deepest dive on the real terrain: with the finger held for half a minute at full speed the
// dragon stays inside the ground (it rests on the bedrock at the bottom), its oxygen runs out at the
// Part's rate and then its life falls.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/Autoplay.h"
#include "dragon/Kulka.h"
#include "engine/physics/Physics.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "services/PlayerManager.h"

namespace {

TEST(DeepDiveTest, AFingerHeldForHalfAMinuteKeepsTheDragonInsideTheGroundWhileItsOxygenAndLifeRunOut) {
    sky::test::HeadlessGame game;
    game.step();
    ASSERT_TRUE(skyburrow::Autoplay::startRun(game.engine()));
    // The automatic player brings the dragon up to full speed over the first hills.
    skyburrow::Autoplay player;
    while (game.engine().time().time < 10) {
        player.frame();
        game.step();
    }
    player.release();
    ASSERT_TRUE(game.stepUntil([] { return Kulka::instance && !Kulka::instance->underGroundTemp; }, 5));
    Kulka& dragon = *Kulka::instance;
    EXPECT_GT(dragon.Rig->velocity().x, 250) << "at full speed";
    // Life enough for the half minute: a dragon whose life runs out dies and its run ends.
    PlayerManager::instance->ResetLife(20);
    const PlayerManager& run = *PlayerManager::instance;
    const float startLife = run.getLife();
    ASSERT_GT(startLife, 0);

    game.pressFinger();
    ASSERT_TRUE(game.stepUntil([&] { return dragon.underGroundTemp; }, 2)) << "the held finger dives";
    const double entered = game.engine().time().time;
    EXPECT_NEAR(dragon.Tlen, 2, 0.01) << "a ground entry fills the oxygen";

    double firstLoss = -1;
    float lowest = 0, lastLife = startLife;
    int leftTheGround = 0;
    while (game.engine().time().time < entered + 30) {
        game.step();
        const sky::Vec2 at = dragon.transform().position().xy();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        lowest = std::min(lowest, at.y);
        // Inside the ground: the dragon's own underground test, and the ground body at its centre
        // (in the first tenth of a second its centre may still sit on the surface line).
        const double t = game.engine().time().time - entered;
        if (!dragon.underGroundTemp || (t > 0.1 && !sky::Physics::overlapPoint(at, sky::LayerMask::of({8}))))
            ++leftTheGround;
        if (t > 1.99 && t < 2.01) {
            EXPECT_NEAR(dragon.Tlen, 2 - 0.4 * 2, 0.02) << "oxygen falls 0.4 a second";
        }
        if (run.getLife() < lastLife && firstLoss < 0) firstLoss = t;
        lastLife = run.getLife();
    }
    EXPECT_EQ(leftTheGround, 0) << "frames with the dragon outside the ground; lowest point " << lowest;
    EXPECT_LT(lowest, -2000) << "the dive goes deep before the bedrock stops it";
    // Two units of oxygen at 0.4 a second: the first life is lost five seconds after the entry.
    EXPECT_NEAR(firstLoss, 5, 0.1);
    EXPECT_LT(run.getLife(), startLife - 1) << "then life keeps falling while the finger is held";
    game.releaseFinger();
}

}  // namespace
