#include "run/Wykr_NewL.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void Wykr_NewL::onCreate() {
    trans = &transform();
}

void Wykr_NewL::onEnable() {
    startRoutine(Wykrywaj());
}

sky::Routine Wykr_NewL::Wykrywaj() {
    while (true) {
        co_await sky::EndOfFrame{};
        const Master* m = Master::instance.get();
        const sky::Transform* smok = m ? m->Player.get() : nullptr;
        if (smok && transform().position().x < smok->position().x) {
            Wykryto();
            co_return;
        }
        co_await sky::NextFrame{};
    }
}

void Wykr_NewL::Wykryto() {
    object().setActive(false);
}

SKY_COMPONENT(Wykr_NewL) {
    t.method("Wykryto", &Wykr_NewL::Wykryto);
}
