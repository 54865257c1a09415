// The enemies that stand on the ground are drawn standing on it: the terrain puts their spawn
// markers 2 units above the surface, and each figure's drawings reach down exactly that far, so feet
// and every wheel touch the ground instead of floating over it or sinking into it.
#include <gtest/gtest.h>

#include "engine/render/Shapes.h"
#include "engine/testing/HeadlessGame.h"

namespace {

constexpr float kMarkerAbove = 2;  // how far above the surface the terrain puts a ground spawn's marker

const char* const kStanding[] = {
    "Rycerz",
    "Lucznik",
    "Tarczownik",
    "RycerzSpartan",
    "Pirat1",
    "Pirat2",
    "Pirat3",
    "Car_1",
    "Woz",
    "WozLucz",
    "WozNuke",
    "WozBoss",
    "WozBoss2",
    "WozBoss3",
    "WozBoss4",
    "KonRyc1",
    "KonRyc_B",
    "KonSlon",
    "KontStatekPiracki",
};

}  // namespace

TEST(EnemyLooks, FiguresOnTheGroundReachDownToTheSurface) {
    sky::test::GameOptions o;
    o.loadMainScene = false;
    sky::test::HeadlessGame game(o);
    for (const char* name : kStanding) {
        const sky::Template* t = game.engine().loadTemplate(std::string("Prefab/") + name);
        ASSERT_NE(t, nullptr) << name;
        sky::SceneObject* o = game.engine().instantiate(*t, {0, kMarkerAbove, 0}, sky::Quat::identity());
        ASSERT_NE(o, nullptr) << name;
        const std::vector<sky::SpriteRenderer*> looks = o->getComponentsInChildren<sky::SpriteRenderer>();
        ASSERT_FALSE(looks.empty()) << name << " is drawn";
        float lowest = 1e9f;
        for (const sky::SpriteRenderer* look : looks) lowest = std::min(lowest, look->worldBounds().min.y);
        EXPECT_NEAR(lowest, 0, 0.01f) << name;
        for (const char* wheel : {"Kolo", "Kolo2"})
            if (const sky::SceneObject* w = o->findChild(wheel)) {
                EXPECT_NEAR(w->getComponent<sky::SpriteRenderer>()->worldBounds().min.y, 0, 0.01f)
                    << name << "/" << wheel;
            }
        sky::destroy(o);
    }
}
