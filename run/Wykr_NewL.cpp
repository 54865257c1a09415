/*
 * Each enable starts a routine that stays suspended until the shared pass check finishes and then
 * deactivates the object, so enabling it again arms the marker anew.
 */
#include "run/Wykr_NewL.h"

#include "engine/core/Register.h"
#include "run/DragonPass.h"
#include "run/Master.h"

void Wykr_NewL::onCreate() {
    trans = &transform();
}

void Wykr_NewL::onEnable() {
    startRoutine(Wykrywaj());
}

sky::Routine Wykr_NewL::Wykrywaj() {
    co_await waitForDragonToPass(transform());
    Wykryto();
}

void Wykr_NewL::Wykryto() {
    object().setActive(false);
}

SKY_COMPONENT(Wykr_NewL) {
    t.method("Wykryto", &Wykr_NewL::Wykryto);
}
