// The screen manager of the main scene: the current menu page and one timed routine per page that
// moves the camera, the menu strips and the tower's pages into place, switches the in-run display on
// and off, and hands the start and the end of a run to the run controller. Everything that changes
// the page goes through the property Podstrona; setting the page it is already on does nothing.
//
// The road of a run: start-up leaves the tower (page 5: the castle of the saved level is built at the
// origin and the menu strips come in), the main page (0) shows the castle and the Play button, Play
// sets page 7 (the princess runs off, the window bursts, the dragon starts at the castle window 1.7 s
// later), the run's end sets page 6 (the results screen is made and counts up while the world is
// taken down and the world pool made again), which ends on the results page (2); its button leaves
// the tower (5) for the main page again.
//
// A run started some other way (a test, the automatic player's direct start) is not started twice,
// and start-up does not leave for the main page when the page was set before it got there.
// stand-in: the intro pages (-3, -2), the more page (-1), the shop pages (1, 3), the swipes, the curtain's
// use by the intro, and the tower interior's pin to the castle window
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

namespace sky {
class UISprite;
}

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

    int PodstronT = kMainPage;  // the current page (a Page); its first value is a scene setting
    sky::TweenHandle MyTweenKam, MyTweenKam2, MyTweenKam3;
    sky::Ref<sky::Transform> BtnMenuLeft, BtnMenuRight;  // the menu strips
    sky::Ref<sky::Transform> Okno;                       // the window of the castle in view
    sky::Ref<sky::Transform> InTower;                    // the tower interior over the window
    sky::Ref<sky::Transform> RamaOkna;                   // the window frame round it
    sky::Ref<sky::Transform> TopLinGame, TopInGame;      // the in-run top bars
    sky::Ref<sky::SceneObject> KameraWint;               // what draws the tower interior
    sky::Ref<sky::Transform> StronyWwiezy;               // the strip of tower pages
    sky::Ref<sky::SceneObject> Sklep;                    // the shop page, or none
    sky::Ref<sky::SceneObject> End;                      // the results page, or none
    sky::Ref<sky::Transform> ButtonPauza;                // the in-run pause button
    sky::Ref<sky::Transform> TotalCoinsObj;              // the player's total coins (menus)
    sky::Ref<sky::Transform> CoinsInGame;                // the run's coins (in a run)
    bool WlaczGreZMenuB = false;                         // leaving the tower starts a run
    float SmothMove = 0;                                 // the main page's camera sway
    float Vel = 0;
    bool SaWyniki = false;                   // results exist (from page 2 until the tower is left)
    sky::Ref<sky::UISprite> Zaslepka;        // the black curtain
    float opacityT = 0;                      // behind opacity
    sky::Ref<sky::Transform> ZEstawPlanOst;  // the far backdrop layer of the castle view
    sky::Ref<sky::Transform> KoniecPlanOst;  // its end
    bool PoZabiciu = false;                  // page 6 opened the results page

    int getPodstrona() const { return PodstronT; }
    void setPodstrona(int value);

    // The in-run display on: the run's coins, the pause button and the life bar shown, the total coins
    // hidden. Off is the reverse (a revive offer shows the total the coin button pays from).
    void TurnOnBinGame();
    void TurnOFFBinGame();
    // The loadout read again, the life set to the starting life, and the in-run display on.
    void WlaczIntRzeczyWMenu();
    void WylaczIntRzeczyWMenu();
    // Kills the page tweens held in the three fields.
    void KasujTweeny();

    // The menu strips, parked off screen; the castle of the saved level with them.
    void StworzenieBtn();
    void StworzenieButonowZeStrGlownej();
    // Leave the tower, then start a run.
    void WlaczGreZMenu();
    void ReserWyjsciuZWiezy();

    // The curtain: closes over half a second, opens over one and a half.
    float getOpacity() const { return opacityT; }
    void setOpacity(float value);
    void Zaslona();
    void Odslona();
    void OdslonaKoniec();

    // The back key, by page.
    void ExitEscape();

    void WczytajZamek() {}
    void ResetujLewel() {}

    void onEnable() override;
    void onStart() override;

private:
    sky::Routine startUp();
    sky::Routine StronaGlowna_0();
    sky::Routine End_2();
    sky::Routine EndNaliczanieWyniku();
    sky::Routine WyjscieZwiezy_5();
    sky::Routine KoniecZycia();
    sky::Routine StartGry_7();
    void startPageRoutine(int page);
    // The main page's sway: up to 400 eased frames towards `x`.
    sky::Routine sway(float x);
    int startPage_ = kMainPage;  // the page when the manager started
};
