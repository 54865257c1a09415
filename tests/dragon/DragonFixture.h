// The main scene booted headless with frames of exactly one physics step, a flat field of ground
// (layer 8, its surface at y = 0, deep enough that no dive reaches its bottom) and the ordinary
// dragon from its template, started and registered. No run is on: the dragon flies by itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/physics/Physics.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"
#include "support/OnePhysicsStep.h"

namespace dragontest {

class DragonFixture : public testing::Test {
protected:
    DragonFixture() : DragonFixture(testsupport::onePhysicsStepPerFrame()) {}
    explicit DragonFixture(sky::test::GameOptions options) : game(std::move(options)) {
        game.step();  // the save data loads and the scene's components start
        // A run's world: the menus' start-up leaves it alone.
        Master::instance->intManagerSkr->PodstronT = IntManager::kRunPage;
        sky::SceneObject* ground = engine().createObject("Ziemia");
        ground->setLayer(8);
        ground->transform().setPosition({0, -5000, 0});
        ground->addComponent<sky::BoxCollider>()->setSize({200000, 10000});
        run().ResetLife(3);
    }

    sky::Engine& engine() { return game.engine(); }
    PlayerManager& run() { return *PlayerManager::instance; }
    double now() { return engine().time().time; }

    // The ordinary dragon at `at`, once it has started.
    Kulka& spawn(sky::Vec3 at = {0, 150, 0}) {
        const sky::Template* t = engine().loadTemplate("Prefab/Kulka");
        EXPECT_NE(t, nullptr);
        sky::SceneObject* o = engine().instantiate(*t, at, sky::Quat::identity());
        Kulka* dragon = o->getComponent<Kulka>();
        EXPECT_TRUE(game.stepUntil([&] { return Kulka::instance.get() == dragon; }, 1));
        return *dragon;
    }

    // A dragon high in the air that holds still, known to the run controller as the current dragon.
    Kulka& hovering(sky::Vec3 where = {0, 3000, 0}) {
        Kulka& dragon = spawn(where);
        dragon.Rig->setGravityScale(0);
        dragon.SilaUpGdyWLotcie = 0;
        dragon.MinSpeedX = 0;
        dragon.Rig->setVelocity({0, 0});
        Master::instance->Player = &dragon.transform();
        Master::instance->PlayerSkr = &dragon;
        return dragon;
    }

    sky::Vec2 v(const Kulka& dragon) { return dragon.Rig->velocity(); }
    sky::Vec2 at(const Kulka& dragon) { return dragon.transform().position().xy(); }

    void press() {
        game.pressFinger();
        game.step();
    }
    void release() {
        game.releaseFinger();
        game.step();
    }
    // Frames (one physics step each) until `done` or `seconds` pass; whether it came true.
    bool until(const std::function<bool()>& done, double seconds) { return game.stepUntil(done, seconds); }
    void play(double seconds) { game.step(static_cast<int>(seconds / 0.02 + 0.5)); }

    sky::test::HeadlessGame game;
};

}  // namespace dragontest
