// The run controller: one component of the main scene, reached through Master::instance, that lives
// as long as the scene. It prepares the game at creation, starts a run when the screens ask for one,
// waits for the dragon and attaches the camera to it, counts the distance, opens the boss zone near
// the end of each level, asks the level sequencer for the next terrain piece, starts and ends the
// boss fight and raises the level inside the same run, and ends the run. During a run it pauses,
// slows time, counts the kill and destruction combos and the fire gauge, asks for reward popups,
// spawns the timed power-ups and the meteor shower and tints the shadows with the sky. Its public
// fields are the blackboard of a run that the rest of the game reads and writes; those a run reset
// clears are its RunState base, the current particle settings its ParticleSettings base. When the
// dragon's life runs out it lets the dragon die and runs the revive countdown: a single-use revive
// brings the dragon back at once, the first death of a run offers the revive buttons for six seconds,
// and otherwise the run ends (run/MasterDeath.cpp).
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"
#include "engine/input/Gestures.h"
#include "run/effects/ParticleSettings.h"
#include "services/RunEvents.h"

class Achiv;
class IntManager;
class Kulka;
class Niebo;
class Okna;
class PowerUp;
class ReviveBtn;
class TabliceInfo;
namespace sky {
class AudioListener;
class Camera;
class Renderer;
class UILabel;
class UISprite;
}  // namespace sky

// The state of one run: each run reset (Master.ResetowanieGry) puts every field back to its value
// here in one assignment, except the level, which it takes from the save (1 without one). A base of
// Master, so that the fields keep their names (Master.Dystans, Master.Wrogowie, ...).
struct RunState {
    // Flags.
    bool BossFight = false;      // the boss zone is reached
    bool JestBossFight = false;  // the boss fight is on, from StartBossF to EndBossFight
    bool StartBoss = false;      // bosses may attack
    bool KoniezZyciaB = false;   // the current life's death is being handled
    bool OdrodzilSie = false;    // a revive was accepted during the revive countdown
    int IleByloOdzyw = 0;        // revive buttons created in this run
    bool MamMagnez = false;      // the coin magnet is on
    // The coin magnets on in this run: each one's collecting radius and the game time it ends at.
    // They belong to the run, not to one dragon: the collector keeps the widest until the last ends.
    struct CoinMagnet {
        float radius = 0;
        double until = 0;
    };
    std::vector<CoinMagnet> coinMagnets;

    // Distance and level.
    float Dystans = 0;                // run distance in whole metres
    int TempPokonDyst = 0;            // metres counted in the current level (stops at target + 1)
    int TempLewelExp = 0;             // the run's current level; a reset takes the saved one
    std::vector<int> ListZdobLewExp;  // levels beaten in this run
    int IloscBosowNaScenie = 0;       // boss vehicles alive
    float Przyspieszenie = 0;         // distance push added to the dragon's ground force
    int TimeinGame = 0;               // run ticks on page 7 in this run: the power-up clock

    // Statistics.
    int IloscZamrozonych = 0;        // enemies frozen
    int IleStatkow = 0;              // boats and ships destroyed
    int IleMegaBossow = 0;           // mega bosses killed
    int IlePrefectJump = 0;          // perfect coin groups
    float IleGram = 0;               // seconds played on page 7
    int ileOwiec = 0;                // sheep eaten
    int IleMegaBosPokNajlMiecz = 0;  // mega bosses killed with the best sword
    int IleDomRozLatajacym = 0;      // houses smashed by the flying dragon kind

    // Combos and the fire gauge (its threshold, Master.IleDoOgnia, outlives the run).
    int ileKombo = 0;         // kills in the current kill combo
    bool JestKombo = false;   // the kill combo window is open
    int CzasK = 10;           // 0.1-second steps left in the kill combo window
    int IleMamDoOgnia = 0;    // kills on the fire gauge
    int ileKomboD = 0;        // hits in the current destruction combo
    bool JestKomboD = false;  // the destruction combo window is open
    int CzasD = 10;           // 0.1-second steps left in the destruction combo window

    int PodajMonety = 0;  // value of the next paying world coin

    // The level sequencer's count of this run.
    int NaliczanieTerenow = 0;      // easy and hard pieces requested in this run
    int NaliczanieTerenowTrud = 0;  // position of the next name in the hard draw
    int BazaId = 0;                 // 1 once the castle of the current boss zone is placed
    bool WczytajNowyZamek = false;  // while true a request loads nothing
    int Wylosowane = 1;             // index of the last test-mode name
    int idLewel = 0;                // request gate: 1 while a request is open, lowered by each chunk start

    // What lives in the world, tested as caps by the spawn plans; each one removes itself when it dies.
    std::vector<sky::Ref<sky::Transform>> Wrogowie;     // foot soldiers
    std::vector<sky::Ref<sky::Transform>> WrogNaKoniu;  // mounted enemies and worms
    std::vector<sky::Ref<sky::Transform>> Wozy;         // wagons and ships
    std::vector<sky::Ref<PowerUp>> PowerUpy;            // power-up packages
};

class Master : public sky::Component, public RunState, public ParticleSettings {
public:
    static sky::Ref<Master> instance;

    // Raised with true when a run starts (after the run reset, before GameOn is set) and with false
    // when it ends (after the screens were sent to page 6); declared in services/RunEvents.h.
    static constexpr sky::Event<bool>& StartGry = RunEvents::StartGry;

    // Start flags.
    bool Androidd = false;                     // Android flows; set at creation
    bool CenyWyzszye = false;                  // the shop shows Android prices; set at creation
    sky::Ref<sky::SceneObject> IosMenagerObj;  // destroyed at creation
    bool Movie = false;                        // movie mode
    bool Blood = false;                        // gore on or off

    // Run flags.
    bool GameOn = false;        // a run is on
    bool PauzaT = false;        // behind Pauza
    bool PauzaBezOkna = false;  // the next pause opens no window of its own
    bool showTutorial = false;  // the next pause opens the tutorial window
    int step = 0;               // tutorial step; 1 keeps the pause window when the pause ends
    int licznikR = 0;           // revive countdown in 0.2-second steps

    // Distance, speed and level.
    float NewPozX = 0;      // the dragon x beyond which the next metre counts
    int IloscLeweli = 13;   // levels in the sky cycle
    float OldVel = 0;       // the dragon's horizontal velocity at the last run tick
    float SpeeDPlayer = 0;  // smoothing factor of the body segments by speed

    // References.
    sky::Ref<sky::Transform> Player;  // the current dragon; none while no dragon exists
    sky::Ref<Kulka> PlayerSkr;        // the current dragon's controller
    sky::TemplateRef SinglePlayer;    // the dragon, instantiated at run start and at a revive
    sky::Ref<IntManager> intManagerSkr;
    sky::Ref<Okna> OknoSkr;
    sky::Ref<TabliceInfo> TabliceSkr;
    sky::Ref<Achiv> AchivSkr;
    sky::Ref<sky::SceneObject> DoSakowania;  // the bin object of dragon parts and revive effects
    sky::Ref<sky::AudioListener> CamAudioListener;
    sky::Ref<sky::Camera> Kamera2d, KameraGui;  // the world camera and the screen-overlay camera
    sky::Ref<sky::Transform> AnchorCenter, AnchorLeft, AnchorRight;  // screen-overlay anchors
    sky::Ref<sky::Transform> CelKam;               // the point the camera shows when a boss is beaten
    sky::Ref<sky::SceneObject> PoolP;              // the world pool "P", made at creation
    sky::Ref<sky::UISprite> PrelTlen;              // the dragon's oxygen bar
    sky::Ref<sky::UILabel> VelLabel;               // the distance: whole metres and "m"
    sky::Ref<sky::UILabel> DystLabel;              // shows OldVel
    std::vector<sky::Ref<sky::Renderer>> CienObj;  // the shadow sprites (each shadow adds its own)
    sky::Color CienKolorT{0, 0, 0, 0};             // behind CienKolor
    std::vector<sky::TemplateRef> Plamki;          // stain templates
    sky::TemplateRef PartikleSnow;                 // snow puff
    std::vector<sky::TemplateRef> Platki;          // petal templates

    // Combos and the fire gauge.
    sky::Ref<sky::Transform> ObjKomboKill;                      // the combo counter on the screen overlay
    sky::Ref<sky::UILabel> KomboLabel;                          // shows ileKombo
    sky::Ref<sky::UILabel> IleMamDoOgniaLabel;                  // the fire gauge, "count/threshold"
    sky::Ref<sky::UILabel> DestrNumberLebel;                    // shows ileKomboD
    sky::Ref<sky::Transform> BonusDestrNapis, BonusRevanNapis;  // first- and second-tier labels
    sky::TweenHandle TweenKombKill;                             // the counter's punch
    int IleDoOgnia = 100;  // kills for the next fire boost; the run reset leaves it alone

    // Pause and slow motion.
    sky::Ref<sky::SceneObject> PauzaWindow;  // the open pause or tutorial window
    float SlowMoT = 0;                       // behind SlowMo
    sky::TweenHandle _tweenSloMo;            // the running slow-motion tween
    sky::TweenHandle myTween;                // the running shadow tint

    // Hand-over fields, written just before a spawn or call and read by what is spawned (the current
    // particle settings are the ParticleSettings base).
    sky::Color Brazowy = sky::Color::white();  // brown preset for wood particles
    // Coins.
    int RodzajZebr = 0;     // kind of the pickup just taken: 0 coin, 1 speed token
    int NagrPrzek = 0;      // amount of the next screen coin
    float PiczCoin = 0.8f;  // pitch of the next coin sound
    // Reward popups.
    sky::Vec3 ScorePoz;      // world position of the popup being spawned
    int KasaAmount = 0;      // amount of the popup being spawned
    int ScoreAmount = 0;     // the amount a rising popup shows
    sky::Vec3 PozSuperJump;  // where the last destruction hit or perfect coin group was
    int KrzykId = 0;         // scream sound index

    // Run lifecycle.
    // Starts a run: the dragon at the castle window, the run reset, the start event, the power-up
    // spawners, the attach routine and the run tick.
    void StartSinlePlay();
    // Resets the run state (also called by the screens for the intro and when leaving the tower).
    void ResetowanieGry();
    // The dragon passed the enemy base: bosses may attack.
    void StartBossF();
    // The last boss is beaten at `Pozycja`: the level goes up and the run goes on.
    void EndBossFight(sky::Vec3 Pozycja);
    // Leaves the run (the in-run menu, the back key on a paused run).
    void WyjscieZGry();
    // Where a world point lies across the world camera's picture: 0 at its left edge, 1 at its
    // right; nothing without a run controller, its camera or a screen.
    static std::optional<float> screenFraction(sky::Vec3 world);
    // Ends the run: page 6, and the end event.
    void WyjscieInterface();
    void On_TouchStart(const sky::Gesture& gesture);
    void On_TouchUp(const sky::Gesture& gesture);
    void UsunPlayera() {}

    // The life has run out (the run model calls it when life reaches 0): once per life and only on
    // the run page, the dragon dies and the revive countdown starts.
    void KoniecZycia();
    // The coin button and the advert button, at a horizontal offset in the units of a phone overlay
    // (scaled into this overlay by reviveOffsetScale).
    void StworzBtnRevieve(int offsetX);
    void StworzRevievBtnAds(int Offsetx);

    // The revive offer.
    sky::Ref<::ReviveBtn> ReviveBtnSkr, ReviveBtnAdSkr;  // the buttons' components
    sky::Ref<sky::SceneObject> ReviveBtn, ReviveBtnAd;   // the coin button and the advert button
    sky::TweenHandle tweenBtn, tweenBtnAd;               // their pop-in tweens
    // Where the buttons sit under AnchorCenter: the offsets the countdown gives are a phone overlay's
    // units, this many of ours each, on a row this far from the centre. A view narrower than the row
    // (its half width, margins included) shrinks the row to fit.
    float reviveOffsetScale = 0.04f;
    float reviveButtonY = -150;
    float reviveRowHalfWidth = 320;

    // How the last run ended (none while it goes on, and before the first).
    enum class RunEnd { None, Death, Left };
    RunEnd lastRunEnd() const { return runEnd_; }

    // Pause: writing true freezes the game and opens the pause (or tutorial) window; false resumes.
    bool getPauza() const { return PauzaT; }
    void setPauza(bool value);
    // The time scale; also sets the physics step to 0.02 seconds times it.
    float getSlowMo() const { return SlowMoT; }
    void setSlowMo(float value);
    // Slows to `TimeToSlow` over `_Time` seconds, holds `TimePrzerwa` seconds and returns to normal
    // over `TimeWyjscie` seconds (0: stays slow).
    void SlowMotion(float TimeToSlow, float _Time, float TimePrzerwa, float TimeWyjscie);
    // One kill (the kill combo and the fire gauge) and one destruction hit (the destruction combo).
    void ZliczanieKombo(sky::Vec3 Poz);
    void ZliczanieDestuction(sky::Vec3 Poz);
    // Asks for a reward popup of `Ile` coins over the world point `Gdzie`; its screen coin pays.
    void Score(int Ile, sky::Vec3 Gdzie);
    void NalotMeteo();
    void SpamowaniePowerUpow();
    // The shadow tint: every shadow sprite takes the colour with alpha 0.7.
    sky::Color getCienKolor() const { return CienKolorT; }
    void setCienKolor(sky::Color c);
    // The sky changes to set `ktore` over `time` seconds: the shadows fade along.
    void ZmieniamTlo(int ktore, float time);
    void SpamujPlatki(sky::Vec3 Poz);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Run routines carry the serial of the run that started them and end once it is over.
    uint64_t runId_ = 0;
    bool runGoesOn(uint64_t run) const { return GameOn && run == runId_; }
    RunEnd runEnd_ = RunEnd::None;
    // The run that started the routine goes on and the screens are still on the run page.
    bool stillInRun(uint64_t run) const;
    sky::Routine reviveCountdown(uint64_t run);
    // The revive sequence: a new dragon drops in over the old one's remains.
    sky::Routine Odrodzenie(uint64_t run);
    void makeReviveButton(const char* path, int offsetX, sky::Ref<sky::SceneObject>& button,
                          sky::Ref<::ReviveBtn>& component, sky::TweenHandle& tween);
    void removeReviveButtons();
    // 1, or less when the overlay's view is too narrow for the revive buttons' row.
    float reviveRowFit() const;
    // The combo window routines; a new window stops an old one that a run reset left behind.
    sky::RoutineHandle killComboWindow_, destructionComboWindow_;
    // The dragon registered and not destroyed (after a dragon swap Kulka::instance may name the old one).
    static Kulka* liveDragon();
    // The level after the run's current one; a stored level at the top of int stays there.
    int nextLevel() const {
        return TempLewelExp < std::numeric_limits<int>::max() ? TempLewelExp + 1 : TempLewelExp;
    }
    sky::Routine startRoutineBody();
    sky::Routine PodepnijPlayera(uint64_t run);
    sky::Routine Co3Sekundy(uint64_t run);
    sky::Routine bossShot();
    sky::Routine levelUp();
    sky::Routine slowMoHold(float TimePrzerwa, float TimeWyjscie);
    sky::Routine comboWindow(bool destruction);
    sky::Routine powerUpSpawner(int kind, int upgrade, uint64_t run);
    sky::Routine meteorShower();
    void showKillCombo();
    void spawnPowerUp(int kind);
    void banner(const std::string& line1, const std::string& line2, bool shake);
    void openWindow(const char* path);
    void touchHandlers(bool on);

public:
    // Master's type registration (the fields content sets, methods and properties by name) is in
    // run/Master.cpp, the level sequencer's settings included.

    // ---- level sequencer: terrain-set tables, draws, terrain loading (run/MasterLevels.cpp) ----
    // The terrain part of the run controller: the name tables of the terrain scenes, the draws, the
    // streaming of pieces behind the request gate, the castle and base loops of a boss zone, and
    // the removal of pieces behind the dragon. The tables are built once at creation.

    // Easy and hard tables per world (entry w is World_w_Latwe / World_w_Trudne): three sets each,
    // set 0 of five names, sets 1 and 2 of three.
    std::array<std::vector<std::vector<std::string>>, 4> World_Latwe, World_Trudne;
    std::vector<std::string> TutorialLewel;  // tutorial pieces; the tutorial plays the first three
    std::vector<std::string> Bossy;          // boss templates, read by index by the chunks
    std::vector<std::string> MiniBossy;      // mini-boss templates
    // Castle template names below "Prefab/", three per world in level order (set on the object),
    // joined into ZamkiNazwy.
    std::vector<std::string> World0_Zamek, World1_Zamek, World2_Zamek, World3_Zamek;
    std::vector<std::string> ZamkiNazwy;
    // Scene names of the base-loop pieces per world (set on the object), gathered in world order.
    std::vector<std::string> World0_BazaLoop, World1_BazaLoop, World2_BazaLoop, World3_BazaLoop;
    std::vector<std::vector<std::string>> World_BazaLoopLista;

    int IloscSwiatow = 3;   // levels per world in the world formula for levels of 10 and above
    int IloscTerenow = 4;   // streaming window: with this many scene names loaded the oldest goes
    int IloscLatwych = 5;   // names per easy draw
    int IloscTrudnych = 4;  // names per hard draw
    // Highest set index a draw in world w may use (Unlock_World_w_Latwe_Zestaw, ..._Trunde_Zestaw).
    std::array<int, 4> Unlock_Latwe_Zestaw{}, Unlock_Trunde_Zestaw{};
    int WorldUnlock = 0;                                         // world of the last draw
    std::vector<std::string> WylosowaneLatwe, WylosowaneTrudne;  // the current draws, in load order
    bool BylLewelTutorial = false;                               // the tutorial pieces are done or skipped
    int Tutor_L_id = 0;  // next tutorial entry; kept while the program runs
    int IdBazaLoop = 0;  // last base-loop index loaded; kept while the program runs
    std::vector<sky::Ref<sky::SceneObject>> Tereny;  // roots of the started pieces, castles too
    std::vector<std::string> TerenyNazwaSceny;       // loaded terrain scenes in request order
    std::vector<sky::Ref<sky::Transform>> Plany0;    // far-plane strips, in the order of Tereny
    bool Testowanie = false;                         // developer mode: pieces from LewelStringi
    std::vector<std::string> LewelStringi;

    // Terrain hand-over, written by each chunk as it starts.
    sky::Vec3 PozKoniec;  // end of the newest chunk: where the next one goes
    sky::Vec3 PozSrodek;  // middle of the newest chunk: the next request comes 700 units before it
    sky::Ref<sky::Transform> KoniecPlanu0;        // end of the newest far-plane strip
    std::vector<sky::Ref<sky::Transform>> Plany;  // backdrop layers (set on the object); 0 takes strips
    std::vector<sky::Ref<Niebo>> Nieba;           // the sky layers, emptied at the end of a run

    void NazwyLeweli_Latwe();
    void NazwaLeweli_Trudne();
    void NazyBosow();
    void NazwyZamkow();
    void LosujZestawLatwy();
    void LosujZestawTrudny();
    // Asks for the next terrain piece; the caller has closed the gate (idLewel = 1) first.
    void WczytajTeren();
    // Starts an additive load of a terrain scene; false (logged) when no such scene exists.
    bool SceneManagetLoader(const std::string& Nazwa);
    sky::Routine WczytajStartBazy();
    int KtorySwiat(int ktoryLewel);
    std::string KtoryZamek(int ktoryLewel, int korySwiat = 0);
    void UsunTeren();
    void UsunTerenyOpozz();
    sky::Routine UsunTerenEE();
    void UsunWszystkiTereny();
    void UsunChmury();

private:
    struct PendingLoad {  // a terrain scene load in flight
        std::string name;
        sky::AsyncOp op;
    };
    std::vector<PendingLoad> pendingLoads_;
    sky::RoutineHandle castleRoutine_;  // the castle placement in flight
    uint64_t runSerial_ = 1;            // bumped by every teardown; late loads of an earlier run drop
    int chunkStarts_ = 0;               // chunk starts so far, to tell a piece that never arrived
    void drawSet(bool easy);
    void loadPiece(const std::string& name);
    sky::Routine watchLoad(std::string name, sky::AsyncOp op, uint64_t serial, int starts);
    sky::Routine unloadCopies(std::map<std::string, int> copies, std::vector<sky::AsyncOp> pending);
    friend class Teren;

public:
    // ---- end of level sequencer ----
};
