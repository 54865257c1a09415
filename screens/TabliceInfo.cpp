/*
 * Records a banner request during a run; with no Master, or GameOn false, the last banner and the
 * count stay.
 */
#include "screens/TabliceInfo.h"

#include "engine/core/Register.h"
#include "run/Master.h"

void TabliceInfo::StworzTablice(std::string napis1, std::string napis2, bool czyShake) {
    const Master* master = Master::instance.get();
    if (!master || !master->GameOn) return;
    Napis1 = std::move(napis1);
    Napis2 = std::move(napis2);
    Shake = czyShake;
    ++bannersAsked;
}

SKY_COMPONENT(TabliceInfo) {}
