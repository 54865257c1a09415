/*
 * Forwards calls made by name to the soldier in WrogSkr, and does nothing when that reference is
 * empty. It keeps no state of its own.
 */
#include "enemies/Przekaznik.h"

#include "enemies/Wrog.h"
#include "engine/core/Register.h"

void Przekaznik::Atak() {
    if (Wrog* w = WrogSkr.get()) w->Atak();
}

void Przekaznik::AtakLucznik() {
    if (Wrog* w = WrogSkr.get()) w->AtakLucznik();
}

SKY_COMPONENT(Przekaznik) {
    t.field("WrogSkr", &Przekaznik::WrogSkr)
        .method("Atak", &Przekaznik::Atak)
        .method("AtakLucznik", &Przekaznik::AtakLucznik)
        .method("SkasujRyc", &Przekaznik::SkasujRyc)
        .method("SmiejSie", &Przekaznik::SmiejSie);
}
