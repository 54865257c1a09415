/*
 * Flies a pooled coin over the screen overlay and pays once it is within 1 unit of the dragon's
 * projected place. onSpawned resets the chase and copies the amount from the run, so NagrPrzek has
 * to be set before the popup is spawned. onLateFrame then tightens the chase step by step, pays,
 * and returns the coin.
 */
#include "dragon/CoinMotio.h"

#include "dragon/CoinPitch.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/GuiProjection.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/PlayerManager.h"

void CoinMotio::despawn() {
    if (sky::SpawnPool* pool = sky::PoolManager::get("GUI"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

void CoinMotio::onSpawned() {
    trans = &transform();
    skala0 = 0;
    skala2 = 0.4f;
    TimeN = 0;
    Odl = 10000;
    const sky::Vec3 p = transform().position();
    a = p.y;
    x = p.x;
    temX = p.x;
    transform().setLocalScale({1, 1, 1});
    Master* master = Master::instance.get();
    NagrodaPrzek = master ? master->NagrPrzek : 0;
    // With no dragon to fly to, the coin goes back at once and pays nothing.
    if (!master || !master->Player) despawn();
}

void CoinMotio::onStart() {
    if (Master* master = Master::instance.get()) {
        worldCamera = master->Kamera2d;
        guiCamera = master->KameraGui;
    }
}

void CoinMotio::onLateFrame() {
    Master* master = Master::instance.get();
    if (!master) return;
    const float dt = sky::Time::deltaTime();
    // These timers run on while there is no dragon, so a coin that had to wait resumes with a
    // tighter chase. The blend reaches 1 after 0.5 seconds, and the smoothing time is nearly 0
    // after about 0.4.
    skala0 += 2 * dt;
    if (skala2 > 0.004f) skala2 -= dt;
    TimeN += 70 * dt;

    // A dragon that is gone for a moment (a dragon swap, a revive) leaves the coin waiting where it is.
    const sky::Transform* dragon = master->Player.get();
    if (!dragon) return;
    if (!worldCamera || !guiCamera) {
        sky::logWarning("CoinMotio: ", object().path(), " has no cameras to fly by; it pays at once");
        // A distance of 0 passes the arrival test below, so the amount is still paid.
        Odl = 0;
    } else {
        const sky::Vec3 goal = gui::overlayPoint(*worldCamera, *guiCamera, dragon->position());
        sky::Vec3 p = transform().position();
        temX = sky::math::lerp(p.x, goal.x, skala0);
        a = sky::math::smoothDamp(a, goal.y, vel, skala2, dt);
        x = sky::math::smoothDamp(x, temX, vel2, skala2, dt);
        // The share of the remaining way covered this frame. At 60 frames a second it is about
        // 0.09 in the first frame, (1.17 + 4) / 60, and reaches 1 after 0.8 seconds, when TimeN is
        // 56.
        const float f = sky::math::clamp01((TimeN + 4) * dt);
        p = p + (sky::Vec3{x, a, 0} - p) * f;
        transform().setPosition(p);
        Odl = sky::Vec2::distance(p.xy(), goal.xy());
    }
    if (Odl >= 1) return;
    advanceCoinPitch(master->PiczCoin);
    if (AudioManager* sound = AudioManager::instance.get()) {
        const AudioKontener* catalogue = AudioKontener::instance.get();
        sound->Audio1FromString(catalogue ? catalogue->CoinBlum : std::string("CoinBlum"), master->PiczCoin,
                                1);
    }
    if (PlayerManager* run = PlayerManager::instance.get())
        run->setCoinCollected(run->getCoinCollected() + NagrodaPrzek);
    despawn();
}

SKY_COMPONENT(CoinMotio) {}
