/*
 * Runs a pooled ground creature through idling, fleeing, freezing and leaving. Petla makes the
 * decisions about twice a second: it tilts the body to the ground, winds a flight down, starts a
 * new one when the dragon is near, and returns the creature to the pool when it is left behind or
 * too near the end of the terrain. onFrame turns SpeedTemp, KierT and ZamrozonyT into a velocity,
 * so a change to those fields shows at the next frame. Triggers freeze or kill it at any time
 * between.
 */
#include "dragon/Food.h"

#include "dragon/Kulka.h"
#include "engine/anim/Animation.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

constexpr int kFireLayer = 24;
constexpr int kLethalLayer = 30;
constexpr float kNoticeAhead = 200;  // the dragon this close behind sends it running
constexpr float kLeftBehind = 300;   // this far behind the dragon it goes back to the pool
constexpr float kNearEnd = 100;      // this close to the newest piece's end it goes too

void spawnP(const sky::TemplateRef& t, sky::Vec3 at) {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (const sky::Template* tt = t ? t.get() : nullptr; tt && pool) pool->spawn(*tt, at);
}

}  // namespace

// While frozen, the direction is stored but the look is not turned, so the figure in the ice keeps
// its facing.
void Food::setKier(int direction) {
    KierT = direction;
    if (ZamrozonyT) return;
    if (sky::Animation* look = Anim.get())
        look->transform().setLocalEulerAngles({0, direction == 1 ? 180.0f : 0.0f, 0});
}

// Thawing returns early, so the burst and the sound belong to freezing alone; onEnable relies on
// this to clear the ice of a reused creature silently.
void Food::setZamrozony(bool frozen) {
    ZamrozonyT = frozen;
    if (!frozen) {
        if (sky::SceneObject* ice = Ice.get()) ice->setActive(false);
        if (sky::Animation* look = Anim.get()) look->setEnabled(true);
        return;
    }
    if (Master* m = Master::instance.get()) {
        m->PartKol = sky::Color::white();
        m->PartSize = 40;
        if (ObiektyManager* registry = ObiektyManager::instance.get())
            spawnP(registry->PartDSmal(), transform().position());
    }
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio2FromString("IceFroz", sky::Random::range(0.89f, 1.22f), 1);
    if (sky::SceneObject* ice = Ice.get()) ice->setActive(true);
    if (sky::Animation* look = Anim.get()) look->setEnabled(false);
}

void Food::onEnable() {
    trans = &transform();
    Rig = getComponent<sky::Rigidbody>();
    // Petla waits 0.1 seconds before its first step, so the resets below are done before it reads
    // the fields.
    startRoutine(Petla());
    Uciekaj = false;
    SpeedTemp = 0;
    setZamrozony(false);
    startRoutine(LosujCzas());
}

sky::Routine Food::LosujCzas() {
    co_await sky::Wait{sky::Random::range(0.01f, 0.9f)};
    if (sky::Animation* look = Anim.get()) look->play("Idle");
}

// Casts two rays 20 units down, 3 to each side, and takes the slope between the hits: with the
// right hit 6 higher than the left, atan2(6, 6) gives 45 degrees. If either ray misses, as at a
// ledge, the last angle stays.
void Food::GroundCheck() {
    const sky::Vec3 p = transform().position();
    const sky::RaycastHit left = sky::Physics::raycast({p.x - 3, p.y}, {0, -1}, 20, PodlozeMAska);
    const sky::RaycastHit right = sky::Physics::raycast({p.x + 3, p.y}, {0, -1}, 20, PodlozeMAska);
    if (left && right)
        Angle = std::atan2(right.point.y - left.point.y, right.point.x - left.point.x) * 57.29578f;
}

sky::Routine Food::Petla() {
    co_await sky::Wait{0.1};
    for (;;) {
        GroundCheck();
        if (sky::Rigidbody* body = Rig.get()) body->setRotation(Angle);
        if (Uciekaj) {
            // SpeedTemp is both the speed and the timer of the flight. It loses 1 per pass, so a
            // flight at 100 would take about 50 seconds to run out.
            if (SpeedTemp > 0) {
                SpeedTemp -= 1;
            } else {
                // A fractional speed steps past zero, for example from 0.5 to -0.5, and is cleared
                // so that the body does not go on creeping backwards.
                SpeedTemp = 0;
                Uciekaj = false;
                if (sky::Animation* look = Anim.get()) look->play("Idle");
            }
        }
        const float x = transform().position().x;
        const Master* m = Master::instance.get();
        if (const sky::Transform* dragon = m ? m->Player.get() : nullptr) {
            const float dx = dragon->position().x;
            // Only x counts: a creature at 1000 flees once the dragon reaches 800 and is removed
            // once the dragon is beyond 1300. A flight that ran out in this same pass starts again
            // here if the dragon is still in that range.
            if (dx >= x - kNoticeAhead && !Uciekaj) UciekajF();
            if (x < dx - kLeftBehind) {
                Usun();
                // The loop has to end with the despawn, or it would go on steering a creature that
                // lies in the pool; onEnable starts a fresh one.
                co_return;
            }
        }
        // This test needs the run but no dragon, so it also works while the dragon is gone.
        if (m && x > m->PozKoniec.x - kNearEnd) {
            Usun();
            co_return;
        }
        co_await sky::Wait{0.5};
    }
}

void Food::UciekajF() {
    setKier(1);
    Uciekaj = true;
    // The random part makes creatures scatter at different speeds: a Speed of 300 gives roughly
    // 200 to 350.
    SpeedTemp = Speed + static_cast<float>(sky::Random::range(-100, 50));
    if (sky::Animation* look = Anim.get()) look->play("Run");
}

void Food::Usun() {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&object());
    else
        object().setActive(false);
}

void Food::onFrame() {
    sky::Rigidbody* body = Rig.get();
    if (!body) return;
    // The vertical speed is passed through so that falling still works. A frozen creature has both
    // axes zeroed every frame, so it also stays put in mid-air.
    body->setVelocity(ZamrozonyT ? sky::Vec2{0, 0}
                                 : sky::Vec2{SpeedTemp * static_cast<float>(KierT), body->velocity().y});
}

void Food::onTriggerEnter(sky::Collider& other) {
    switch (other.object().layer()) {
        case kFireLayer:
            // Once frozen, another blast (or the blast meeting its other collider) adds nothing.
            if (other.object().compareTag("F") && !ZamrozonyT) setZamrozony(true);
            break;
        case kLethalLayer: {
            // Read before Usun, so that the burst's place does not depend on what the pool does
            // with the object. Unlike fire, this layer acts on a frozen creature too.
            const sky::Vec3 at = transform().position();
            Usun();
            if (Master* m = Master::instance.get()) {
                m->PartDymKol = sky::Color::black();
                m->PartSize = 10;
                m->PartSpeed = 500;
            }
            if (ObiektyManager* registry = ObiektyManager::instance.get()) spawnP(registry->PartOwca_, at);
            break;
        }
        default:
            break;
    }
}

SKY_COMPONENT(Food) {
    t.field("KierT", &Food::KierT)
        .field("Anim", &Food::Anim)
        .field("Speed", &Food::Speed)
        .field("SpeedTemp", &Food::SpeedTemp)
        .field("Uciekaj", &Food::Uciekaj)
        .field("PodlozeMAska", &Food::PodlozeMAska)
        .field("Ice", &Food::Ice)
        .field("Angle", &Food::Angle)
        .method("GroundCheck", &Food::GroundCheck)
        .method("UciekajF", &Food::UciekajF)
        .method("Usun", &Food::Usun)
        .property("Kier", &Food::getKier, &Food::setKier)
        .property("Zamrozony", &Food::getZamrozony, &Food::setZamrozony);
}
