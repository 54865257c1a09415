#include "dragon/Ksiaze.h"

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/core/Register.h"

void Ksiaze::WlaczLudka() {
    if (!KulkaSkr)
        if (const ::KulaOgon* saddle = KulaOgon.get()) KulkaSkr = saddle->KulkaSkr;
}

SKY_COMPONENT(Ksiaze) {
    t.method("WlaczLudka", &Ksiaze::WlaczLudka).method("NaLinie", &Ksiaze::NaLinie);
}
