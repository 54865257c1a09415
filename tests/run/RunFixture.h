// The main scene booted headless with a run ready to start: the run controller, its screens on the
// run page, the tutorial already seen, and a dragon that a test moves by hand (a body without
// gravity whose controller the test switches off once it has registered).
#pragma once

#include <gtest/gtest.h>

#include "dragon/Kulka.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace runtest {

class RunFixture : public testing::Test {
protected:
    RunFixture() {
        game.step();  // the save data loads and the controller starts
        data().Tutorial = true;
        screens().PodstronT = IntManager::kRunPage;
    }

    sky::Engine& engine() { return game.engine(); }
    Master& master() { return *Master::instance; }
    IntManager& screens() { return *master().intManagerSkr; }
    DataCR& data() { return *DataCR::instance; }
    PlayerManager& run() { return *PlayerManager::instance; }
    const sky::TimeState& time() { return engine().time(); }

    // A dragon at `at`, registered once it starts.
    Kulka& addDragon(sky::Vec3 at = {0, 0, 0}) {
        sky::SceneObject* o = engine().createObject("Dragon");
        o->transform().setPosition(at);
        o->addComponent<sky::Rigidbody>()->setGravityScale(0);
        return *o->addComponent<Kulka>();
    }

    // Starts a run and waits until its dragon is attached.
    Kulka& startRun(sky::Vec3 at = {-1000, 0, 0}) {
        master().StartSinlePlay();
        Kulka& dragon = addDragon(at);
        EXPECT_TRUE(game.stepUntil([&] { return master().Player.get() == &dragon.transform(); }, 1));
        dragon.setEnabled(false);  // registered; from now on the test moves it by hand
        return dragon;
    }

    // Puts the dragon somewhere and runs one frame.
    void moveTo(Kulka& dragon, float x) {
        dragon.transform().setPosition({x, dragon.transform().position().y, 0});
        game.step();
    }

    // Seconds of scaled game time, frame by frame (never more than four times as many frames as at
    // normal speed, so a pause cannot hold a test for ever).
    void play(double seconds) {
        const double end = time().time + seconds;
        for (int frames = static_cast<int>(seconds * 240) + 10; time().time < end && frames > 0; --frames)
            game.step();
    }

    sky::test::HeadlessGame game;
};

}  // namespace runtest
