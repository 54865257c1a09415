// The screen manager: the current menu page, the castle window a run's dragon starts at, the in-run
// pause button, the page setter and the back key on the run page.
// stand-in: the pages' own routines (such as the run teardown of page 6) and the back key elsewhere
#pragma once

#include "engine/core/Core.h"

class IntManager : public sky::Component {
public:
    // The menu pages: the values of PodstronT. Setting a page starts that page's routine.
    enum Page : int {
        kReenterIntroPage = -3,  // back into the intro from the menu
        kIntroPage = -2,         // the intro in front of the level-1 castle
        kMorePage = -1,          // the left menu strip slides in
        kMainPage = 0,           // in front of the castle
        kShopPage = 1,           // the shop inside the tower
        kResultsPage = 2,        // the results inside the tower
        kEnterTowerPage = 3,     // into the tower from the main page, then the shop
        kCountUpPage = 4,        // waits one frame
        kLeaveTowerPage = 5,     // out of the tower, then the main page (or a run)
        kRunOverPage = 6,        // the run is over: its teardown, then the results
        kRunPage = 7,            // a run is on
    };

    int PodstronT = kMainPage;             // the current menu page (a Page)
    sky::Ref<sky::Transform> Okno;         // the castle window of the main page
    sky::Ref<sky::Transform> ButtonPauza;  // the in-run pause button

    int getPodstrona() const { return PodstronT; }
    void setPodstrona(int value);

    // The back key. On the run page: pauses, or, when paused, resumes and leaves the run; elsewhere
    // it does nothing.
    void ExitEscape();
};
