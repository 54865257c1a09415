#include "enemies/Wrog.h"

#include "engine/core/Register.h"
#include "run/Wykrywacz.h"

void Wrog::State(int id) {
    StateId = id;
}

void Wrog::onCreate() {
    trans = &transform();
}

void Wrog::onEnable() {
    StateId = 0;
    if (Wykrywacz* w = WykrSkr.get()) w->Poczekaj = false;
}

void Wrog::onDespawned() {
    if (Wykrywacz* w = WykrSkr.get()) w->object().setActive(true);
}

SKY_COMPONENT(Wrog) {
    t.field("WykrSkr", &Wrog::WykrSkr).field("StateId", &Wrog::StateId).method("State", &Wrog::State);
}
