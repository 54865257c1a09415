// The main scene booted headless and brought to the main page by its own start-up, with a test double
// of the publisher's SDK in place of the desktop plug-in and the tutorial already seen; helpers to
// click a screen button as a player does and to play scaled seconds frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/pool/Pool.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/UIButton.h"
#include "publisher/NativeCallSDK.h"
#include "publisher/sdk/SdkDouble.h"
#include "run/Master.h"
#include "screens/Buttons.h"
#include "screens/End.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

namespace screenstest {

class ScreensFixture : public testing::Test {
protected:
    ScreensFixture() {
        game.step();  // the save loads
        data().Tutorial = true;
        // Start-up leaves the tower for the main page (the scene's first page is the main page too).
        EXPECT_TRUE(game.stepUntil([&] { return page() == IntManager::kMainPage && button<btnStart>(); }, 2))
            << "start-up";
    }

    Master& master() { return *Master::instance; }
    IntManager& screens() { return *master().intManagerSkr; }
    DataCR& data() { return *DataCR::instance; }
    PlayerManager& run() { return *PlayerManager::instance; }
    int page() { return screens().PodstronT; }
    End* results() { return End::instance.get(); }

    // The first active object carrying T (a button behaviour), or nullptr.
    template <class T>
    sky::SceneObject* button() {
        T* b = game.findObjectOfType<T>();
        return b ? &b->object() : nullptr;
    }
    sky::SceneObject* homeButton() {
        for (Btn_Id* b : game.engine().findObjectsOfType<Btn_Id>())
            if (b->Id == IntManager::kLeaveTowerPage) return &b->object();
        return nullptr;
    }
    void click(sky::SceneObject* o) {
        ASSERT_TRUE(o);
        o->getComponent<sky::UIButton>()->click();
    }

    // Play from the main page, until the run's dragon is attached.
    void startRun() {
        click(button<btnStart>());
        EXPECT_EQ(page(), IntManager::kRunPage);
        EXPECT_TRUE(game.stepUntil([&] { return master().PlayerSkr.get() != nullptr; }, 3))
            << "no run started";
    }
    // Ends the run the way the game does when the life runs out and no revive is taken; with
    // `metres`, the run stops counting at that distance.
    void dieAndWaitForResults(int metres = -1) {
        if (metres >= 0) {
            master().Dystans = static_cast<float>(metres);
            master().TempPokonDyst = 1 << 20;  // past any target: no more metres count
        }
        run().setLife(0);
        EXPECT_TRUE(game.stepUntil([&] { return page() == IntManager::kResultsPage; }, 12))
            << "no results page";
    }
    // Seconds of scaled game time, frame by frame.
    void play(double seconds) {
        const double end = game.engine().time().time + seconds;
        for (int frames = static_cast<int>(seconds * 240) + 10; game.engine().time().time < end && frames > 0;
             --frames)
            game.step();
    }

    publisher::SdkDouble sdk;
    sky::test::HeadlessGame game;
};

}  // namespace screenstest
