// The run controller; only partly built so far: the run and pause flags the save data's cloud prompt uses.
#pragma once

#include "engine/core/Core.h"

class IntManager;
class Okna;

class Master : public sky::Component {
public:
    static sky::Ref<Master> instance;

    bool GameOn = false;        // a run is on
    bool PauzaT = false;        // behind Pauza
    bool PauzaBezOkna = false;  // the next pause opens no window of its own
    sky::Ref<sky::Transform> Player;  // the current dragon; none while no dragon exists
    sky::Ref<IntManager> intManagerSkr;
    sky::Ref<Okna> OknoSkr;

    bool getPauza() const { return PauzaT; }
    // Pausing and resuming the game come with the run controller; until then only the flag is kept.
    void setPauza(bool value);

    void onCreate() override;
};
