/*
 * Flies a collected pickup to its target and pays out on arrival. onSpawned restarts the chase and
 * copies the amount and kind from Master, so a spawner has to set PodajMonety and RodzajZebr
 * before it spawns the pickup. Each late frame then tightens the chase, moves the pickup and
 * measures what distance is left. KtoryRodzaj pays before the object returns to the pool.
 */
#include "dragon/coinLata.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/PlayerManager.h"

namespace {

constexpr float kArrived = 5;  // planar distance at which the pickup has reached its target

void showLook(const sky::Ref<sky::SceneObject>& look, bool on) {
    if (look) look->setActive(on);
}

}  // namespace

void coinLata::onSpawned() {
    trans = &transform();
    skala0 = 0;
    skala2 = 0.1f;
    Odl = 10000;
    const sky::Vec3 p = transform().position();
    a = p.y;
    x = p.x;
    temX = p.x;
    TimeN = 0;
    const Master* master = Master::instance.get();
    KasaDoPRzekaz = master ? master->PodajMonety : 0;
    Rodzaj = master ? master->RodzajZebr : 0;
    Ktory();
}

// Kinds other than 0 and 1 leave both looks as they were, and a list of fewer than two is left
// alone.
void coinLata::Ktory() {
    if (Sprajty.size() < 2) return;
    if (Rodzaj == 0) {
        showLook(Sprajty[0], true);
        showLook(Sprajty[1], false);
    } else if (Rodzaj == 1) {
        showLook(Sprajty[0], false);
        showLook(Sprajty[1], true);
    }
}

void coinLata::onLateFrame() {
    const float dt = sky::Time::deltaTime();
    // These advance even while there is no target, so a pickup that had to wait chases more
    // tightly once one appears.
    skala0 += 4 * dt;
    if (skala2 > 0.004f) skala2 -= dt;
    TimeN += 100 * dt;

    const Kulka* dragon = Kulka::instance.get();
    const sky::Transform* target = nullptr;
    if (dragon && !dragon->destroying())
        target = &dragon->transform();
    else if (const Camera_T* camera = Camera_T::instance.get())
        target = camera->target.get();
    if (!target) return;  // nothing to fly to: it waits where it is
    const sky::Vec3 goal = target->position();
    sky::Vec3 p = transform().position();
    temX = sky::math::lerp(p.x, goal.x, skala0);
    a = sky::math::smoothDamp(a, goal.y, vel, skala2, dt);
    x = sky::math::smoothDamp(x, temX, vel2, skala2, dt);
    // The share of the gap closed per frame grows with time. At 0.02 s a frame the first gives (2
    // + 10) * 0.02 = 0.24, and after 20 frames it reaches 1.
    const float f = sky::math::clamp01((TimeN + 10) * dt);
    // The aim has z 0, so the pickup is also drawn to that plane.
    p = p + (sky::Vec3{x, a, 0} - p) * f;
    transform().setPosition(p);
    Odl = sky::Vec2::distance(p.xy(), goal.xy());
    if (Odl >= kArrived) return;
    KtoryRodzaj();
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

void coinLata::KtoryRodzaj() {
    if (Rodzaj == 0) {
        // The sum goes through the manager's getter and setter; without a manager the coins are
        // not paid, yet the pickup still leaves.
        if (PlayerManager* run = PlayerManager::instance.get())
            run->setCoinCollected(run->getCoinCollected() + KasaDoPRzekaz);
    } else if (Rodzaj == 1) {
        // A token that arrives with no dragon (it flew to the camera's target) has no one to push.
        Kulka* dragon = Kulka::instance.get();
        if (!dragon || dragon->destroying()) return;
        dragon->AddSpeed();
        const Master* master = Master::instance.get();
        if (AudioManager* sound = AudioManager::instance.get())
            sound->Audio2FromString("CoinColect", master ? master->PiczCoin : 1, 1);
    }
}

SKY_COMPONENT(coinLata) {
    t.field("Sprajty", &coinLata::Sprajty)
        .field("KasaDoPRzekaz", &coinLata::KasaDoPRzekaz)
        .field("Rodzaj", &coinLata::Rodzaj);
}
