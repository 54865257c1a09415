#include "screens/IntManager.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void IntManager::setPodstrona(int value) {
    if (value == PodstronT) return;
    PodstronT = value;
}

void IntManager::ExitEscape() {
    Master* master = Master::instance.get();
    if (PodstronT != kRunPage || !master) return;
    if (!master->getPauza()) {
        master->setPauza(true);
    } else {
        master->setPauza(false);
        master->WyjscieZGry();
    }
}

SKY_COMPONENT(IntManager) {
    t.field("PodstronT", &IntManager::PodstronT)
        .field("Okno", &IntManager::Okno)
        .field("ButtonPauza", &IntManager::ButtonPauza)
        .property("Podstrona", &IntManager::getPodstrona, &IntManager::setPodstrona)
        .method("ExitEscape", &IntManager::ExitEscape);
}
