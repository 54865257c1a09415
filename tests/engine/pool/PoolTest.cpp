#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Probe.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "support/TempContent.h"

using namespace sky;

namespace {
// Breaks into many pieces from the same pool when it goes back to it, as rolling stones do.
struct Shatter : Component {
    TemplateRef piece;
    void onDespawned() override {
        for (int i = 0; i < 64; ++i) PoolManager::get("P")->spawn(piece, {});
    }
};

struct PoolTest : ::testing::Test {
    PoolTest() {
        Probe::journal().clear();
        content.write("scenes/Main.json", R"({"objects": [{"name": "Pools", "template": "Prefab/Pool_P"}]})");
        content.write("Prefab/Pool_P.json", R"({"name": "Pool_P", "components": [{"type": "SpawnPool",
            "poolName": "P", "prefabs": [{"prefab": "Prefab/Coin", "preload": 3}]}]})");
        content.write("Prefab/Coin.json",
                      R"({"name": "Coin", "components": [{"type": "Probe", "label": "coin"}],
            "children": [{"name": "Glint", "active": false, "components": [{"type": "Probe", "label": "glint"}]}]})");
        cfg.contentDir = content.dir();
    }
    testsupport::TempContent content;
    EngineConfig cfg;
};
}  // namespace

SKY_COMPONENT(Shatter) {
    t.field("piece", &Shatter::piece);
}

TEST_F(PoolTest, SpawnEnablesThenNotifiesEvenInactiveChildrenAndReusesInstances) {
    Engine e(cfg);
    SpawnPool* pool = PoolManager::get("P");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(Probe::journal().empty());  // preloaded instances wait inactive
    const Template* coin = e.loadTemplate("Prefab/Coin");
    SceneObject* a = pool->spawn(*coin, {10, 20, 0});
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"coin.create", "coin.enable", "coin.spawned", "glint.spawned"}));
    EXPECT_EQ(a->transform().position(), Vec3(10, 20, 0));
    EXPECT_TRUE(pool->isSpawned(a));
    Probe::journal().clear();
    pool->despawn(a);
    pool->despawn(a);  // ignored
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"coin.despawned", "glint.despawned", "coin.disable"}));
    EXPECT_FALSE(a->activeSelf());
    SceneObject* again = pool->spawn(*coin, {0, 0, 0});
    EXPECT_EQ(again, a);  // the parked instance comes back
    // more than the preload: made on demand
    for (int i = 0; i < 5; ++i) EXPECT_NE(pool->spawn(*coin, {}), nullptr);
    EXPECT_EQ(pool->spawnedCount(), 6);
    pool->despawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(PoolTest, DelayedDespawnIsCancelledByAnEarlierDespawnOrRespawn) {
    Engine e(cfg);
    SpawnPool* pool = PoolManager::get("P");
    const Template* coin = e.loadTemplate("Prefab/Coin");
    SceneObject* a = pool->spawn(*coin, {});
    pool->despawn(a, 0.5f);
    e.advance(0.3);
    EXPECT_TRUE(pool->isSpawned(a));
    e.advance(0.3);
    EXPECT_FALSE(pool->isSpawned(a));

    SceneObject* b = pool->spawn(*coin, {});
    pool->despawn(b, 0.5f);
    pool->despawn(b);
    SceneObject* b2 = pool->spawn(*coin, {});  // the same instance, spawned anew
    ASSERT_EQ(b2, b);
    e.advance(0.7);
    EXPECT_TRUE(pool->isSpawned(b));  // the old delayed despawn did not take the new spawn
}

TEST_F(PoolTest, ForeignObjectsAreOnlyDeactivatedAndPoolsGoByName) {
    Engine e(cfg);
    SpawnPool* pool = PoolManager::get("P");
    SceneObject* stranger = e.createObject("Stranger");
    pool->despawn(stranger);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_NE(stranger->parent(), &pool->object());
    PoolManager::destroyPool("P");
    EXPECT_EQ(PoolManager::get("P"), nullptr);
    e.step();
    EXPECT_EQ(e.find("Pools"), nullptr);
    // a new pool of the same name replaces it
    e.instantiate(*e.loadTemplate("Prefab/Pool_P"));
    EXPECT_NE(PoolManager::get("P"), nullptr);
}

TEST_F(PoolTest, AnObjectThatSpawnsFromItsPoolAsItGoesBackIsParkedForItsOwnTemplate) {
    content.write("Prefab/Stone.json",
                  R"({"name": "Stone", "components": [{"type": "Shatter", "piece": "Prefab/Coin"}]})");
    Engine e(cfg);
    SpawnPool* pool = PoolManager::get("P");
    const Template* stone = e.loadTemplate("Prefab/Stone");
    SceneObject* a = pool->spawn(*stone, {});
    pool->despawn(a, 0.1f);  // the delayed path, as a stone's life runs out
    e.advance(0.2);
    EXPECT_FALSE(pool->isSpawned(a));
    EXPECT_EQ(pool->spawnedCount(), 64);    // its pieces, made while it went back
    EXPECT_EQ(pool->spawn(*stone, {}), a);  // parked as a stone, not lost among the pieces
}
