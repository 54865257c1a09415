#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/fx/PathTerrain.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "support/TempContent.h"

using namespace sky;

namespace {

// A lava pool as a terrain scene holds it: fill, surface and four points.
const char* kLava = R"({"name": "Lava", "position": [1000, 0, 0], "components": [
    {"type": "MeshRenderer"},
    {"type": "EdgeCollider"},
    {"type": "PathTerrain", "smoothness": 4, "points": [
        [-200, -40], [-100, 40], [100, 40], {"position": [200, -40], "sharp": true}]}]})";

class PathTerrainTest : public ::testing::Test {
protected:
    PathTerrainTest() {
        content.write("scenes/Main.json", R"({"objects": []})");
        content.write("Prefab/Lava.json", kLava);
        cfg.contentDir = content.dir();
        cfg.loadMainScene = false;
        engine = std::make_unique<Engine>(cfg);
        lava = engine->instantiate(*engine->loadTemplate("Prefab/Lava"), {1000, 0, 0}, {});
        terrain = lava->getComponent<PathTerrain>();
    }
    // Height of the surface under world x, found by a ray from above.
    float surfaceAt(float x) {
        RaycastHit hit = Physics::raycast({x, 500}, {0, -1}, 1000);
        return hit ? hit.point.y : -9999;
    }
    testsupport::TempContent content;
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
    SceneObject* lava = nullptr;
    PathTerrain* terrain = nullptr;
};

}  // namespace

TEST_F(PathTerrainTest, BuiltFromContentThroughEveryPoint) {
    ASSERT_NE(terrain, nullptr);
    ASSERT_EQ(terrain->pointCount(), 4);
    EXPECT_TRUE(terrain->points[3].sharp);
    const auto& outline = terrain->outline();
    ASSERT_EQ(outline.size(), 16u);  // four spans of four pieces, closed
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outline[i * 4], terrain->point(i));
    EXPECT_EQ(lava->getComponent<MeshRenderer>()->points, outline);
    auto* edge = lava->getComponent<EdgeCollider>();
    EXPECT_TRUE(edge->loop());
    EXPECT_EQ(edge->points(), outline);
    engine->step(1);
    // The top is smoothed through its two points, so it bulges a little between them.
    EXPECT_NEAR(surfaceAt(1000), outline[6].y, 0.5);
    EXPECT_NEAR(outline[6].y, 50, 1e-3);
}

TEST_F(PathTerrainTest, MovedPointsShowAfterABuild) {
    engine->step(1);
    // The lava's top rises: points 1 and 2 take the new height.
    terrain->setPoint(1, {-100, 90});
    terrain->setPoint(2, {100, 90});
    EXPECT_NEAR(surfaceAt(1000), 50, 0.5);  // nothing changes before the build
    terrain->build();
    engine->step(1);
    EXPECT_NEAR(surfaceAt(1000), terrain->outline()[6].y, 0.5);
    EXPECT_GT(surfaceAt(1000), 90);
    EXPECT_EQ(lava->getComponent<MeshRenderer>()->points, terrain->outline());

    // A build of the outline alone leaves the collider until it is recreated.
    terrain->setPoint(1, {-100, 10});
    terrain->setPoint(2, {100, 10});
    terrain->build(false);
    engine->step(1);
    EXPECT_GT(surfaceAt(1000), 90);
    terrain->recreateCollider();
    engine->step(1);
    EXPECT_NEAR(surfaceAt(1000), terrain->outline()[6].y, 0.5);
    EXPECT_LT(surfaceAt(1000), 20);

    Log::clear();
    terrain->setPoint(7, {0, 0});
    terrain->setPoint(0, {std::nanf(""), 0});
    EXPECT_TRUE(Log::contains("has no point 7"));
    EXPECT_EQ(terrain->point(0), (Vec2{-200, -40}));
}

TEST_F(PathTerrainTest, OpenPathsSharpCornersAndAddedPoints) {
    terrain->closed = false;
    for (auto& p : terrain->points) p.sharp = true;
    terrain->build();
    const auto& o = terrain->outline();
    ASSERT_EQ(o.size(), 13u);  // three spans of four pieces and the last point
    EXPECT_EQ(o.back(), (Vec2{200, -40}));
    // Sharp ends on both sides: the edge between them is straight.
    for (int k = 4; k <= 8; ++k) EXPECT_NEAR(o[k].y, 40, 1e-4);
    EXPECT_FALSE(lava->getComponent<EdgeCollider>()->loop());

    terrain->addAutoPoint({300, 0});
    terrain->build();
    EXPECT_EQ(terrain->outline().size(), 17u);
    EXPECT_EQ(terrain->outline().back(), (Vec2{300, 0}));
}
