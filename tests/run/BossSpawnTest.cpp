// The bosses of a boss-zone castle: each boss template, spawned where the castle's spawner puts it
// (its marker's height, anywhere in the spread either side of the marker), stands on the ground a
// second later instead of starting under the one-sided surface and falling through it.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Teren.h"
#include "tests/run/RunFixture.h"

namespace {

class BossSpawnTest : public runtest::RunFixture {};

TEST_F(BossSpawnTest, EveryBossSpawnedAtItsCastlesBaseStandsOnTheGroundASecondLater) {
    const sky::LayerMask ground = sky::LayerMask::of({8});
    std::vector<std::string> bosses = master().Bossy;
    bosses.insert(bosses.end(), master().MiniBossy.begin(), master().MiniBossy.end());
    ASSERT_FALSE(bosses.empty());
    sky::SpawnPool& pool = *sky::PoolManager::get("P");
    int castles = 0;
    for (const std::string& name : master().ZamkiNazwy) {
        sky::SceneObject* castle = engine().instantiate(*engine().loadTemplate("Prefab/" + name), sky::Vec3{},
                                                        sky::Quat::identity());
        game.step();  // it joins the world at the end of the terrain
        const Teren* chunk = castle->getComponent<Teren>();
        if (chunk->CarBoss) {
            ++castles;
            const sky::Vec3 marker = chunk->CarBoss->position();
            for (const std::string& boss : bosses) {
                for (float dx : {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f}) {
                    sky::SceneObject* o =
                        pool.spawn(*engine().loadTemplate(boss), {marker.x + dx, marker.y, marker.z});
                    game.step(60);
                    const sky::Vec3 at = o->transform().position();
                    const sky::RaycastHit below = sky::Physics::raycast({at.x, at.y + 1000}, {0, -1}, 2000,
                                                                        ground, sky::QueryTriggers::Ignore);
                    ASSERT_TRUE(below) << name << ": no ground under " << boss;
                    // Its body's lowest point is its origin: on the surface, give or take a contact.
                    EXPECT_NEAR(at.y, below.point.y, 8)
                        << name << ": " << boss << " spawned " << dx << " from the marker";
                    pool.despawn(o);
                    game.step();
                }
            }
        }
        sky::destroy(castle);
        game.step();
    }
    EXPECT_GT(castles, 0) << "no boss-zone castle";
}

}  // namespace
