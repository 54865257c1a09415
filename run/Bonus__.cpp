/*
 * Carries a score amount from the popup to its coin. Spawning copies the amount into PRzekazKase
 * and shows it; Koniec then starts a routine that returns the popup to the pool, hands the amount
 * to Master and spawns the coin.
 */
#include "run/Bonus__.h"

#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/GuiProjection.h"
#include "run/Master.h"

void Bonus__::onCreate() {
    trans = &transform();
    if (const Master* master = Master::instance.get()) {
        worldCamera = master->Kamera2d;
        guiCamera = master->KameraGui;
    }
}

void Bonus__::onEnable() {
    if (const Master* master = Master::instance.get()) {
        // Read at every enabling, because a pooled popup is used again for other points. The
        // cameras are fetched again only if onCreate could not get them.
        Target = master->ScorePoz;
        if (!worldCamera || !guiCamera) {
            worldCamera = master->Kamera2d;
            guiCamera = master->KameraGui;
        }
    }
    if (sky::Animation* anim = Anim.get()) {
        anim->rewind();
        anim->play();
    }
    // Placed once: the popup stays where the point was when it appeared.
    if (worldCamera && guiCamera)
        transform().setPosition(gui::overlayPoint(*worldCamera, *guiCamera, Target));
}

void Bonus__::onSpawned() {
    transform().setLocalScale({1, 1, 1});
    const Master* master = Master::instance.get();
    // Copied now, so a later change of KasaAmount does not alter what this popup shows and pays.
    PRzekazKase = master ? master->KasaAmount : 0;
    if (Text) Text->setText("+" + std::to_string(PRzekazKase));
}

void Bonus__::Koniec() {
    startRoutine(releaseCoin());
}

sky::Routine Bonus__::releaseCoin() {
    co_await sky::NextFrame{};
    // Looked up before anything changes: without the pool the popup stays as it is and no amount
    // is handed over.
    sky::SpawnPool* pool = sky::PoolManager::get("GUI");
    if (!pool) {
        sky::logWarning("Bonus__: no pool GUI for ", object().path());
        co_return;
    }
    // The coin starts where the popup is now; returning to the pool moves the popup away.
    const sky::Vec3 start = Konterer ? Konterer->position() : transform().position();
    const int amount = PRzekazKase;
    pool->despawn(&object());
    // Set before the spawn, so that the amount is in place by the time the coin's own spawn code
    // runs.
    if (Master* master = Master::instance.get()) master->NagrPrzek = amount;
    pool->spawn(CoinMotio, start);
}

SKY_COMPONENT(Bonus__) {
    t.field("Anim", &Bonus__::Anim)
        .field("CoinMotio", &Bonus__::CoinMotio)
        .field("Konterer", &Bonus__::Konterer)
        .field("Text", &Bonus__::Text)
        .method("Koniec", &Bonus__::Koniec);
}
