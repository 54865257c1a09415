#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

class DataCR;

// The run model: the values of the current run that many parts read and change. Life and the life
// bar, the coins collected in this run with the coin doubler, the revive item, the loadout taken from
// the saved upgrades (starting life, sword level, armour) and each level's length. It also owns the
// start-up load of the save file and refreshes the shop's counters of affordable items.
//
// Others hurt or heal the dragon by writing Life, add to CoinCollected when a coin arrives, and
// listen to CosKupione to learn that the loadout was re-read (after every save and load and at each
// run start).
class PlayerManager : public sky::Component {
public:
    // Raised at the end of every loadout refresh.
    static sky::Event<> CosKupione;
    static sky::Ref<PlayerManager> instance;

    // What the run model asks of the parts above the shared services, each installed by that part
    // when it is created, so that the run model never includes them; a hook not installed yet stands
    // for a part that does not exist, and its step is skipped.
    // The dragon takes a life loss: hurts it (Kulka.Hurt) and says true when a dragon exists that is
    // not of kind 2; false, and no hurt, otherwise. The dragon installs it.
    static bool (*hurtDragon)();
    // The life ran out: the run controller's death call (Master.KoniecZycia), which it installs.
    static void (*lifeRanOut)();
    // The achievement check that opens every loadout refresh (Achiv.CheckIfIsDone on
    // Master.AchivSkr); the run controller installs it.
    static void (*checkAchievements)();
    // Dresses the dragon in the armour of a level (Pancerz.KtoryPancerz); the armour dresser installs
    // it.
    static void (*dressArmour)(int level);
    // Counts the shop's affordable items against the save data's coins (OdswiezDostepneProdukty's
    // work); the shop installs it.
    static void (*countShopItems)(const DataCR& data);

    sky::Ref<sky::UISprite> LifeSprite;  // the life bar: life out of 10
    sky::Ref<DataCR> DataCrSkr;          // the save data the start-up loads
    float StartLife = 2;                 // life at the start of a run; 2 until the first refresh
    float LifeT = 0;                     // behind Life
    sky::Ref<sky::UILabel> CoinLabelInGame;
    sky::Ref<sky::UILabel> TotalCoinLabel;  // the coin balance shown in the menus
    sky::Ref<sky::UILabel> LewelExpLabel;   // the player's level
    sky::Ref<sky::Transform> FlagaObj;      // where the results screen's level-up flag flies
    int CoinCollectedT = 0;                 // behind CoinCollected
    std::vector<int> TempZdobyteLew;        // levels won in this run
    int Distance = 0;                       // metres of the finished run
    int DystPokonany = 0;                   // nothing writes it; the results screen reads it
    bool OdrodzenieT = false;               // behind Odrodzenie
    int iloscLife = 0;                      // the starting life of the last refresh, whole
    int KtoryMiecz = 0;                     // sword level

    // Life never stays below 0. A loss needs a dragon that is not of kind 2 and hurts it; a gain
    // always applies. Reaching 0 (or writing 0 again at 0) tells the run controller the life ran out.
    float getLife() const { return LifeT; }
    void setLife(float v);
    // Sets life outright, with no hurt and no loss gate: the run start and the menus put life back to
    // the starting value this way, so that a life above it never carries into the next run.
    void ResetLife(float v);

    // Run coins; with the coin doubler owned every coin added counts twice. Writing 0 gives 0.
    int getCoinCollected() const { return CoinCollectedT; }
    void setCoinCollected(int v);

    // A revive is available; writing false uses up the single-use revive item and saves.
    bool getOdrodzenie() const { return OdrodzenieT; }
    void setOdrodzenie(bool b);

    // Checks the achievements, re-reads the loadout from the save data, dresses the armour, then
    // raises CosKupione.
    void OdsierzRzeczy();
    // Counts, per shop page, the items the player can afford now (nothing while no shop exists).
    void OdswiezDostepneProdukty();
    // A level's length in metres: 250 for level 1, 300 from level 2 on, 0 below 1.
    static int JakiDystansSetup(int ktoryLewel);
    // Run start (true): refresh the loadout, run coins to 0, life to the starting life (10 at most).
    void StartGry(bool isStartGry);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    DataCR* data() const;
    void showLife();
    sky::Routine startUp();
};
