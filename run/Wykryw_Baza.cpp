/*
 * Each enable arms a wait for the dragon's pass, and Wykryto then makes the castle and boss calls
 * before it deactivates the object.
 */
#include "run/Wykryw_Baza.h"

#include "engine/core/Register.h"
#include "run/DragonPass.h"
#include "run/Master.h"
#include "run/Teren.h"

void Wykryw_Baza::onEnable() {
    startRoutine(Wykrywaj());
}

void Wykryw_Baza::onStart() {
    trans = &transform();
}

sky::Routine Wykryw_Baza::Wykrywaj() {
    co_await waitForDragonToPass(transform());
    Wykryto();
}

void Wykryw_Baza::Wykryto() {
    if (Teren* chunk = TerenSkr.get())
        chunk->GdyNowaBaza();
    else
        sky::logError("Wykryw_Baza ", object().path(), ": no castle chunk for the tower shot");
    if (Master* m = Master::instance.get()) m->StartBossF();
    // Reached even when the chunk or the run controller is missing, so the marker goes off after
    // one pass in either case.
    object().setActive(false);
}

SKY_COMPONENT(Wykryw_Baza) {
    t.field("TerenSkr", &Wykryw_Baza::TerenSkr).method("Wykryto", &Wykryw_Baza::Wykryto);
}
