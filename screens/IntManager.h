// The screen manager: the current menu page, the castle window a run's dragon starts at, the in-run
// display (the pause button, the run's coins, the life bar) and the total coins it swaps with, the
// page setter and the back key on the run page. Setting page 7 switches the in-run display on;
// setting page 6 takes the finished run down (the dragon and its bin, the terrain and the clouds, the
// screen pool, a fresh world pool, the terrain chain back at the origin, the camera's ears on) and
// then goes to page 2.
// stand-in: the pages' own routines (the results screen, the camera moves, the menus) and the back key
// elsewhere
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

    int PodstronT = kMainPage;               // the current menu page (a Page)
    sky::Ref<sky::Transform> Okno;           // the castle window of the main page
    sky::Ref<sky::Transform> ButtonPauza;    // the in-run pause button
    sky::Ref<sky::Transform> TotalCoinsObj;  // the player's total coins (menus)
    sky::Ref<sky::Transform> CoinsInGame;    // the run's coins (in a run)

    int getPodstrona() const { return PodstronT; }
    void setPodstrona(int value);

    // The in-run display on: the run's coins, the pause button and the life bar shown, the total coins
    // hidden. Off is the reverse (a revive offer shows the total the coin button pays from).
    void TurnOnBinGame();
    void TurnOFFBinGame();

    // The back key. On the run page: pauses, or, when paused, resumes and leaves the run; elsewhere
    // it does nothing.
    void ExitEscape();

private:
    void inRunDisplay(bool on);
    // Page 6: takes the run down, then the results page.
    sky::Routine KoniecZycia();
};
