/*
 * Runs a pooled nugget on timed routines and physics callbacks that share a few state fields.
 * onEnable resets those fields and undoes what the last burst switched off, then starts the
 * distance check and the arming delay. Touches of the dragon's body count LiczUdezeniea down,
 * while landings compare their speed with the limits below. Both can lead to PoczekajiWybuchnik,
 * and Koniec keeps a second burst from starting.
 */
#include "dragon/Zloto.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

constexpr int kBodyLayer = 11;
constexpr int kBurstOnTouch = -4;  // below this many knocks left (the seventh touch) it bursts
constexpr float kLeftBehind = 300;
constexpr float kKnockSound = 100;  // a landing this fast knocks audibly
constexpr float kSoftBurst = 30;    // an armed, knocked-out nugget bursts on landings between these two
constexpr float kHardBurst = 500;   // and any armed nugget on landings above this

const sky::Color kGold{1, 0.92156863f, 0.015686275f, 1};

bool isGround(int layer) {
    return layer == 8 || layer == 16 || layer == 28;
}

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

// Does nothing when the reference is empty or pool "P" is missing, so callers need no checks of
// their own.
void spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = poolP();
    if (const sky::Template* tt = t ? t.get() : nullptr; tt && pool) pool->spawn(*tt, at);
}

}  // namespace

void Zloto::onCreate() {
    trans = &transform();
}

void Zloto::onEnable() {
    Wybuchaj = false;
    LiczUdezeniea = 2;
    bylDzwiek = false;
    Koniec = false;
    const Master* m = Master::instance.get();
    const float v = m ? m->OldVel : 0;
    if (sky::Rigidbody* body = getComponent<sky::Rigidbody>()) {
        // A burst leaves the body kinematic, so it becomes dynamic again before it gets its throw.
        // With OldVel 150 the throw is {300, 400}; without a Master it goes straight up.
        body->setBodyType(sky::BodyType::Dynamic);
        body->setVelocity({2 * v, 400});
        body->setAngularVelocity(static_cast<float>(sky::Random::range(-100, 100)));
    }
    startRoutine(CoJakisCzas());
    startRoutine(PoczChwile());
    // The burst hides the look and disables the collider; both must come back for the next use.
    if (sky::SceneObject* look = Kont.get()) look->setActive(true);
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setEnabled(true);
}

// Polls ten times a second. With the dragon at x 1000 a nugget at 699 goes and one at 700 stays;
// without a dragon it is not removed for distance.
sky::Routine Zloto::CoJakisCzas() {
    for (;;) {
        co_await sky::Wait{0.1};
        const Kulka* dragon = Kulka::instance.get();
        if (dragon && transform().position().x < dragon->transform().position().x - kLeftBehind) {
            despawn();
            co_return;
        }
    }
}

sky::Routine Zloto::PoczChwile() {
    co_await sky::Wait{0.5};
    Wybuchaj = true;
}

sky::Routine Zloto::BylDzwiek() {
    bylDzwiek = true;
    co_await sky::Wait{0.2};
    bylDzwiek = false;
}

void Zloto::knock() {
    if (AudioKlips.empty()) return;
    // The index stays inside the list only because the integer draw leaves out its upper bound.
    const auto i = static_cast<size_t>(sky::Random::range(0, static_cast<int>(AudioKlips.size())));
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1S(AudioKlips[i], sky::Random::range(0.89f, 1.22f));
}

void Zloto::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != kBodyLayer) return;
    knock();
    const Master* m = Master::instance.get();
    const float v = m ? m->OldVel : 0;
    if (sky::Rigidbody* body = getComponent<sky::Rigidbody>()) {
        body->setVelocity({1.5f * v, 400});
        body->setAngularVelocity(static_cast<float>(sky::Random::range(-200, 200)));
    }
    --LiczUdezeniea;
    // A touch disarms an armed nugget for another 0.5 s, so a landing within that time cannot
    // burst it. An unarmed one keeps the delay already running.
    if (Wybuchaj) {
        Wybuchaj = false;
        startRoutine(PoczChwile());
    }
    // The count goes from 2 to -5 on the seventh touch, the first value below -4. This path does
    // not ask whether the nugget is armed.
    if (LiczUdezeniea < kBurstOnTouch && !Koniec) startRoutine(PoczekajiWybuchnik());
}

void Zloto::onCollisionEnter(const sky::Collision& hit) {
    if (!hit.object || !isGround(hit.object->layer())) return;
    const float m = hit.relativeVelocity.length();
    if (m > kKnockSound && !bylDzwiek) {
        knock();
        startRoutine(BylDzwiek());
    }
    if (Koniec || !Wybuchaj) return;
    // A landing at 200 bursts the nugget only after two touches have brought the count to 0; a
    // landing at 600 bursts it at any count.
    if ((m > kSoftBurst && m < kHardBurst && LiczUdezeniea <= 0) || m > kHardBurst)
        startRoutine(PoczekajiWybuchnik());
}

sky::Routine Zloto::PoczekajiWybuchnik() {
    // Set before the wait, so touches and landings during the delay start no second burst.
    Koniec = true;
    co_await sky::Wait{0.1};
    if (sky::SceneObject* look = Kont.get()) look->setActive(false);
    if (sky::Collider* collider = getComponent<sky::Collider>()) collider->setEnabled(false);
    if (sky::Rigidbody* body = getComponent<sky::Rigidbody>()) {
        // Kinematic and at rest, the hidden nugget stays where it burst while the effects play and
        // the coins are still to come.
        body->setBodyType(sky::BodyType::Kinematic);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    const sky::Vec3 at = transform().position();
    Master* master = Master::instance.get();
    ObiektyManager* registry = ObiektyManager::instance.get();
    if (master && registry) {
        master->PartKol = kGold;
        master->PartSize = 200;
        spawnP(registry->PartDSmal(), at);
        master->PartDymKol = kGold;
        spawnP(registry->PartiklePExplo2, at);
    }
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio2FromString("CoinB", sky::Random::range(0.89f, 1.23f), 1);
    co_await sky::Wait{0.2};
    sky::log("Zloto: a nugget bursts into coins at ", at.x);
    if (const sky::Template* pack = sky::Engine::current().loadTemplate("Prefab/Cpack3")) {
        if (sky::SpawnPool* pool = poolP()) pool->spawn(*pack, transform().position());
    } else {
        sky::logWarning("Zloto ", object().name(), ": no template \"Prefab/Cpack3\" to burst into");
    }
    despawn();
}

// Without the pool the object is only switched off; onEnable restores its state when it is
// switched on again.
void Zloto::despawn() {
    if (sky::SpawnPool* pool = poolP())
        pool->despawn(&object());
    else
        object().setActive(false);
}

SKY_COMPONENT(Zloto) {
    t.field("LiczUdezeniea", &Zloto::LiczUdezeniea)
        .field("Wybuchaj", &Zloto::Wybuchaj)
        .field("AudioKlips", &Zloto::AudioKlips)
        .field("Kont", &Zloto::Kont)
        .field("Koniec", &Zloto::Koniec)
        .field("bylDzwiek", &Zloto::bylDzwiek);
}
