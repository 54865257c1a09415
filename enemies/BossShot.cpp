/*
 * Switching the object on arms it: onEnable() clears spent_, aims a moving shot once at the dragon
 * and starts the lifetime timer. From then on it does not steer. Either the timer or a touch
 * brings it to leave(), which picks between pool and removal.
 */
#include "enemies/BossShot.h"

#include <cmath>

#include "dragon/Kulka.h"
#include "enemies/Boss.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Hazards.h"

namespace {

constexpr int kGround = 8;

bool isDragon(int layer) {
    return layer == 10 || layer == 11 || layer == 12;
}

}  // namespace

void BossShot::onEnable() {
    spent_ = false;
    if (speed > 0) {
        if (sky::Rigidbody* body = getComponent<sky::Rigidbody>()) {
            sky::Vec2 dir{-1, 0};  // with no dragon, towards where it comes from
            if (const Kulka* dragon = Kulka::instance.get()) {
                const sky::Vec2 d = dragon->transform().position().xy() - transform().position().xy();
                const float len = std::sqrt(d.x * d.x + d.y * d.y);
                // Closer than one unit there is no useful direction, so the shot keeps the
                // default, left.
                if (len > 1) dir = {d.x / len, d.y / len};
            }
            body->setVelocity({dir.x * speed, dir.y * speed});
            // Its drawing flies to the left: turn it to where it flies.
            const float degrees = std::atan2(dir.y, dir.x) * 180 / 3.14159265f - 180;
            // Flying left, atan2 gives 180 and the turn is 0. Flying straight down it gives -90,
            // so the turn is -270, the same as 90.
            transform().setEulerAngles({0, 0, degrees});
        }
    }
    startRoutine(expire());
}

sky::Routine BossShot::expire() {
    co_await sky::Wait{lifetime};
    leave();
}

void BossShot::leave() {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (pool && pool->isSpawned(&object()))
        pool->despawn(&object());
    else
        sky::destroy(&object());
}

void BossShot::onTriggerEnter(sky::Collider& other) {
    if (!object().activeInHierarchy()) return;  // gone earlier in this dispatch
    const int layer = other.object().layer();
    if (isDragon(layer) && !spent_ && lifeLoss > 0) {
        spent_ = true;
        hazardLifeLoss(lifeLoss);
        bosskit::shake(0.5f, 7.5f);
        bosskit::spawnP(hitEffect, transform().position());
        // A standing patch or strike stays until its time is up, but spent_ keeps it from hurting
        // again.
        if (speed > 0) leave();
    } else if (layer == kGround && breaksOnGround) {
        bosskit::spawnP(hitEffect, transform().position());
        leave();
    }
}

SKY_COMPONENT(BossShot) {
    t.field("speed", &BossShot::speed)
        .field("lifeLoss", &BossShot::lifeLoss)
        .field("lifetime", &BossShot::lifetime)
        .field("breaksOnGround", &BossShot::breaksOnGround)
        .field("hitEffect", &BossShot::hitEffect);
}
