// The blast ring: every spawn grows it from nothing to the scale and over the time its spawner wrote
// into the current particle settings, fading, and then it goes back to the pool.
#include <gtest/gtest.h>

#include "enemies/Bobma.h"
#include "engine/pool/Pool.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "support/OnePhysicsStep.h"

namespace {

TEST(Bobma, EachSpawnGrowsTheRingToTheWrittenScaleWithAQuadraticEaseOutAndReturnsIt) {
    sky::test::HeadlessGame game(testsupport::onePhysicsStepPerFrame());
    game.step();
    Master& master = *Master::instance;
    sky::SpawnPool& pool = *sky::PoolManager::get("P");
    struct Case {
        float time, scale;
    } cases[] = {{0.5f, 100}, {1, 300}};
    for (const Case& c : cases) {
        master.BTime = c.time;
        master.BSkala = c.scale;
        sky::SceneObject* ring = pool.spawn(*game.engine().loadTemplate("Prefab/BombaNuke"), {0, 0, 0});
        ASSERT_NE(ring, nullptr);
        Bobma& blast = *ring->getComponent<Bobma>();
        EXPECT_EQ(ring->transform().localScale(), (sky::Vec3{0, 0, 0}));
        EXPECT_FLOAT_EQ(blast.getKolorAlfa(), 0.05f);
        const double spawned = game.engine().time().time;
        game.stepUntil([&] { return game.engine().time().time - spawned >= c.time / 2 - 1e-6; }, 2);
        // Three quarters of the way at half the time, give or take the frame the tween starts on.
        EXPECT_NEAR(ring->transform().localScale().x, 0.75f * c.scale, 0.08f * c.scale);
        EXPECT_LT(blast.getKolorAlfa(), 0.05f);
        EXPECT_GT(blast.getKolorAlfa(), 0);
        ASSERT_TRUE(game.stepUntil([&] { return !pool.isSpawned(ring); }, c.time + 0.1));
        EXPECT_NEAR(game.engine().time().time - spawned, c.time, 0.041);
        EXPECT_FLOAT_EQ(ring->transform().localScale().x, c.scale);
        EXPECT_FALSE(ring->activeSelf());
    }
}

}  // namespace
