/*
 * Polls the vehicle's distance to the player to order volleys from the crew, and passes the
 * vehicle's death on through KillEvent.
 */
#include "enemies/AtakZaloga.h"

#include "dragon/Kulka.h"
#include "enemies/Armia.h"
#include "enemies/Car_.h"
#include "engine/core/Register.h"
#include "run/Master.h"

void AtakZaloga::onCreate() {
    trans = &transform();
}

void AtakZaloga::onEnable() {
    // Switching off during the 3 s wait could leave this set, which would block volleys in the
    // next use.
    wAtaku = false;
    startRoutine(CoJakisCzas());
    if (Car_* c = CarSkr.get()) c->KillEvent.add(this, &AtakZaloga::Killed);
}

void AtakZaloga::onDisable() {
    if (Car_* c = CarSkr.get()) c->KillEvent.remove(this, &AtakZaloga::Killed);
}

void AtakZaloga::Killed(bool isitKill) {
    // The event also comes with false, which leaves the crew alone.
    if (!isitKill) return;
    if (Armia* crew = ArmiaSkr.get()) crew->Zabita();
}

sky::Routine AtakZaloga::CoJakisCzas() {
    while (true) {
        co_await sky::Wait{0.1};
        MojUpdate();
    }
}

void AtakZaloga::MojUpdate() {
    const Master* m = Master::instance.get();
    if (!m || !m->Player || wAtaku) return;
    const float x = transform().position().x;
    const float px = m->Player->position().x;
    // With the player at x 1000 the vehicle must be strictly between 900 and 1500.
    if (x > px - 100 && x < px + 500) startRoutine(Atak());
}

sky::Routine AtakZaloga::Atak() {
    wAtaku = true;
    if (Kulka* k = Kulka::instance.get(); k && !k->destroying())
        if (Armia* crew = ArmiaSkr.get()) crew->Atak();
    co_await sky::Wait{3};
    wAtaku = false;
}

SKY_COMPONENT(AtakZaloga) {
    t.field("ArmiaSkr", &AtakZaloga::ArmiaSkr)
        .field("CarSkr", &AtakZaloga::CarSkr)
        .method("Killed", &AtakZaloga::Killed);
}
