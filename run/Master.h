// The run controller; only partly built so far: the run and pause flags the save data's cloud prompt
// uses, the run start and end event, the death call and the current particle settings.
#pragma once

#include "engine/core/Core.h"

class Achiv;
class IntManager;
class Okna;

class Master : public sky::Component {
public:
    static sky::Ref<Master> instance;

    // Raised with true when a run starts and with false when it ends.
    static sky::Event<bool> StartGry;

    bool GameOn = false;              // a run is on
    bool PauzaT = false;              // behind Pauza
    bool PauzaBezOkna = false;        // the next pause opens no window of its own
    sky::Ref<sky::Transform> Player;  // the current dragon; none while no dragon exists
    sky::Ref<IntManager> intManagerSkr;
    sky::Ref<Okna> OknoSkr;
    sky::Ref<Achiv> AchivSkr;
    bool KoniezZyciaB = false;  // the current life's death is being handled
    bool Blood = false;         // gore on or off

    // The current particle settings: a spawner writes them just before it spawns a pooled effect,
    // which reads them when the spawn enables it. Never reset.
    sky::Color PartKol = sky::Color::white();     // particle start colour
    sky::Color PartDymKol = sky::Color::white();  // smoke start colour
    float PartSize = 40;                          // particle start size
    float PartSpeed = 500;                        // particle start speed
    float SizePlamka = 0;                         // uniform scale of a stain or scorch mark
    float BTime = 0;                              // duration of a blast ring, seconds
    float BSkala = 0;                             // final scale of a blast ring
    sky::Color Brazowy = sky::Color::white();     // brown preset for wood particles

    bool getPauza() const { return PauzaT; }
    // Pausing and resuming the game come with the run controller; until then only the flag is kept.
    void setPauza(bool value);

    // The life has run out. Only the once-per-life gate is built so far; the dragon's death and the
    // revive offer come with the run controller.
    void KoniecZycia();

    void onCreate() override;

    // ---- level sequencer: terrain-set tables, draws, terrain loading (run/MasterLevels.cpp) ----
    // Only partly built so far: the operations the run controller calls, doing nothing yet.
    void NazwyLeweli_Latwe();
    void NazwaLeweli_Trudne();
    void LosujZestawLatwy();
    void LosujZestawTrudny();
    void WczytajTeren();
    int KtorySwiat(int ktoryLewel);
    std::string KtoryZamek(int ktoryLewel, int korySwiat = 0);
    void UsunTeren();
    void UsunTerenyOpozz();
    void UsunWszystkiTereny();
    void UsunChmury();
    // ---- end of level sequencer ----
};
