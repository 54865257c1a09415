#include "dragon/CoinPhysics.h"

#include "dragon/CoinPitch.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/PlayerManager.h"

namespace {

constexpr float kHomingSpeed = 1600;  // the speed the coin's velocity turns towards
constexpr float kTurn = 15;           // how fast it turns, per second
constexpr float kArrived = 35;        // distance at which the coin pays

}  // namespace

void CoinPhysics::onEnable() {
    trans = &transform();
    Przyciagaj = false;
    // A coin back from the pool is solid again, so that it flies up off the ground as the first did.
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setTrigger(false);
    if (sky::Rigidbody* body = getComponent<sky::Rigidbody>()) {
        body->setAngularVelocity(0);
        body->setVelocity({200, 300});
    }
    const Master* master = Master::instance.get();
    Target = master ? master->Player : sky::Ref<sky::Transform>();
    KasaDoPRzekaz = master ? master->PodajMonety : 0;
    startRoutine(Poczekaj());
}

sky::Routine CoinPhysics::Poczekaj() {
    co_await sky::Wait{0.4};
    Przyciagaj = true;
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setTrigger(true);
}

void CoinPhysics::onPhysicsStep() {
    if (!Target || !Przyciagaj) return;
    sky::Rigidbody* body = getComponent<sky::Rigidbody>();
    const sky::Vec2 to = Target->position().xy() - transform().position().xy();
    const float d = to.length();
    if (body) {
        const sky::Vec2 dir = d > 0 ? to * (1 / d) : sky::Vec2{};
        const sky::Vec2 v = body->velocity();
        body->setVelocity(v +
                          (dir * kHomingSpeed - v) * sky::math::clamp01(kTurn * sky::Time::fixedDeltaTime()));
    }
    if (d >= kArrived) return;
    if (PlayerManager* run = PlayerManager::instance.get())
        run->setCoinCollected(run->getCoinCollected() + KasaDoPRzekaz);
    Przyciagaj = false;
    coinHome(object());
}

SKY_COMPONENT(CoinPhysics) {
    t.field("Przyciagaj", &CoinPhysics::Przyciagaj).field("KasaDoPRzekaz", &CoinPhysics::KasaDoPRzekaz);
}
