/*
 * Waits out a countdown, shrinks the current dragon and then swaps the normal one in through
 * dragonswap. The first countdown starts by itself, and a further Odliczaj call adds a separate
 * coroutine that does not cancel those already running. The dragon is looked up only after the
 * wait, so the one that shrinks is whichever is current by then.
 */
#include "dragon/OdliczSmok.h"

#include <algorithm>
#include <cmath>

#include "dragon/DragonSwap.h"
#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "engine/anim/Tween.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/ObiektyManager.h"

void OdliczSmok::onStart() {
    Odliczaj(JakDlugo);
}

void OdliczSmok::Odliczaj(float ile) {
    if (std::isnan(ile)) {
        sky::logWarning("OdliczSmok: ", object().path(), " ignores a countdown of ", ile, " s");
        return;
    }
    // A negative time becomes a wait of zero.
    startRoutine(countdown(std::max(0.0, static_cast<double>(ile))));
}

sky::Routine OdliczSmok::countdown(double ile) {
    co_await sky::Wait{ile};
    Kulka* form = dragonswap::currentDragon();
    const Master* master = Master::instance.get();
    // A form that died turns back no more: its death and the revive take over.
    if (!form || form->Zabity || (master && master->KoniezZyciaB)) co_return;
    // IleWagonow and the list can differ in length, so the smaller bounds the loop: 8 against a
    // list of 6 shrinks six segments.
    const int shrinking = std::min(form->IleWagonow, static_cast<int>(form->WagonLista.size()));
    sky::Tweens::defaultEase = sky::Ease::InQuad;
    for (int i = 0; i < shrinking; ++i) {
        KulaOgon* segment = form->WagonLista[static_cast<size_t>(i)].get();
        if (!segment) continue;
        segment->offest = 1;
        sky::Tweens::scale(segment->transform(), {0.2f, 0.2f, 0.2f}, SpeedPodminay);
    }
    // The head's time follows the countdown, not SpeedPodminay: 9 s gives 1.26 s.
    sky::Tweens::scale(form->transform(), {0.3f, 0.3f, 0.3f}, static_cast<float>(ile * 0.14));
    // The extra 0.1 s lets the segments finish shrinking before the swap.
    co_await sky::Wait{SpeedPodminay + 0.1};

    Camera_T* camera = Camera_T::instance.get();
    if (camera) camera->AddOfsetX = 0;
    if (Master* run = Master::instance.get()) {
        run->PartKol = {1, 0.92f, 0.016f, 1};
        run->PartSize = 150;
    }
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"); pool && registry)
        pool->spawn(registry->PartDSmal(), transform().position());
    if (camera) camera->Shake(0.2f, 6);
    // Fetched again, because a pointer taken before the wait may no longer hold.
    master = Master::instance.get();
    const sky::Template* normal = master ? master->SinglePlayer.get() : nullptr;
    if (!normal) {
        sky::logWarning("OdliczSmok: no normal dragon to turn ", object().path(), " back into");
        co_return;
    }
    dragonswap::Options back;
    back.speedX = 1;
    back.speedY = 1;
    back.growIn = false;
    back.fanfare = false;
    dragonswap::swap(*normal, back);
    if (camera) camera->ZoomInG = 0;
}

SKY_COMPONENT(OdliczSmok) {
    t.field("JakDlugo", &OdliczSmok::JakDlugo)
        .field("SpeedPodminay", &OdliczSmok::SpeedPodminay)
        .method("Odliczaj", &OdliczSmok::Odliczaj);
}
