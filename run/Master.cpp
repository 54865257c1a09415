#include "run/Master.h"

#include "screens/IntManager.h"

sky::Ref<Master> Master::instance;
sky::Event<bool> Master::StartGry;

void Master::setPauza(bool value) {
    PauzaT = value;
}

void Master::KoniecZycia() {
    const IntManager* screens = intManagerSkr.get();
    if (KoniezZyciaB || !screens || screens->PodstronT != 7) return;
    KoniezZyciaB = true;
}

void Master::onCreate() {
    instance = this;
}
