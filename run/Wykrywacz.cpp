/*
 * Keeps the detector ahead of its owner and compares its x with the dragon's after each frame;
 * once the dragon is close enough, Akcja wakes the owner. Poczekaj links the two routines: Akcja
 * sets it and the loop in Wykrywaj ends on it.
 */
#include "run/Wykrywacz.h"

#include "dragon/Kulka.h"
#include "enemies/Car.h"
#include "enemies/Ptak.h"
#include "enemies/Wrog.h"
#include "engine/core/Register.h"
#include "run/Master.h"

void Wykrywacz::onCreate() {
    trans = &transform();
}

void Wykrywacz::onEnable() {
    // A flag left set from an earlier use would end Wykrywaj's loop before its first look.
    Poczekaj = false;
    trans = &transform();
    // A later owner overrides an earlier one. An owner that has not cached its transform yet (a
    // bird caches it when it starts, after its first enabling) gives its own transform.
    auto ownTransform = [](sky::Component& c, const sky::Ref<sky::Transform>& cached) {
        return cached ? cached : sky::Ref<sky::Transform>(&c.transform());
    };
    if (Wrog* w = WrogSkr.get()) Matka = ownTransform(*w, w->trans);
    if (Car* c = CarSkr.get()) Matka = ownTransform(*c, c->trans);
    if (Ptak* p = PtakSkr.get()) Matka = ownTransform(*p, p->trans);
    if (!WrogSkr && !CarSkr && !PtakSkr) {
        sky::logWarning("Wykrywacz ", object().path(), ": no owner; it does not watch");
        return;
    }
    OffsetD = static_cast<float>(sky::Random::range(-20, 20));
    startRoutine(Wykrywaj());
}

sky::Routine Wykrywacz::Wykrywaj() {
    co_await sky::NextFrame{};
    while (!Poczekaj) {
        co_await sky::EndOfFrame{};
        Kulka* dragon = Kulka::instance.get();
        sky::Transform* owner = Matka.get();
        Master* m = Master::instance.get();
        if (dragon && owner && m && !dragon->destroying()) {
            const sky::Vec3 p = owner->position();
            const float z = transform().position().z;
            // With the owner at x 1000 and OldVel 100 the detector stands at x 880; with OffsetD
            // 10 it then fires once the dragon's x reaches 870. A negative OffsetD makes it fire
            // later.
            transform().setPosition({p.x - 1.2f * m->OldVel, p.y - 300, z});
            if (transform().position().x <= dragon->transform().position().x + OffsetD) startRoutine(Akcja());
        }
        if (Poczekaj) co_return;
        // Wait for the next frame to have been drawn before looking again.
        co_await sky::NextFrame{};
    }
}

sky::Routine Wykrywacz::Akcja() {
    // Set ahead of the wake-up calls and the long wait, because the watch loop checks it to avoid
    // firing again.
    Poczekaj = true;
    // A soldier already in AkcjaState is left alone, so that state is not entered a second time.
    if (Wrog* w = WrogSkr.get(); w && AkcjaState != w->StateId) w->State(AkcjaState);
    if (Car* c = CarSkr.get()) c->Run();
    if (Ptak* p = PtakSkr.get()) p->Run();
    co_await sky::Wait{25};
    // The loop has ended by now, so clearing the flag does not resume the watch; onEnable starts a
    // new one.
    Poczekaj = false;
}

SKY_COMPONENT(Wykrywacz) {
    t.field("WrogSkr", &Wykrywacz::WrogSkr)
        .field("CarSkr", &Wykrywacz::CarSkr)
        .field("PtakSkr", &Wykrywacz::PtakSkr)
        .field("AkcjaState", &Wykrywacz::AkcjaState)
        .method("Akcja", &Wykrywacz::Akcja);
}
