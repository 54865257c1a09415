/*
 * Moves the princess between flying and lying by testing the ground at each physics step. Two rays
 * give the slope she is turned to, and a circle around her decides whether she touches ground; a
 * change goes through setNaZiemi, which plays the matching animation and starts her single cry.
 * Contact with the lethal layer hides her. Her voice methods all draw through say, which remembers
 * the index used last.
 */
#include "dragon/Princes.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

constexpr int kLethalLayer = 30;
constexpr float kRay = 20;
constexpr float kGroundRadius = 15;
constexpr int kCries = 3;  // she cries one of the first three of the catalogue's cries

}  // namespace

void Princes::onStart() {
    trans = &transform();
    Anim = getComponent<sky::Animator>();
    transform().setEulerAngles({0, 0, 0});
    if (sky::Animator* a = Anim.get()) {
        a->setBool("Nurkuj", false);
        a->play("Fly", 0);
    }
}

void Princes::onPhysicsStep() {
    sky::Animator* a = Anim.get();
    // Under the ground nothing is measured or turned. The ducking flag is cleared the first time
    // round, so "Fly" is not restarted at each step.
    if (PodZiemia) {
        if (a && a->getBool("Nurkuj")) {
            a->setBool("Nurkuj", false);
            a->play("Fly", 0);
        }
        return;
    }
    const sky::Vec3 p = transform().position();
    const sky::RaycastHit left = sky::Physics::raycast({p.x - 3, p.y}, {0, -1}, kRay, LayerGround);
    const sky::RaycastHit right = sky::Physics::raycast({p.x + 3, p.y}, {0, -1}, kRay, LayerGround);
    // Both rays must hit, otherwise the last angle stays, as at an edge. With hits 6 units apart
    // and the right one 3 units higher, atan2(3, 6) gives about 26.6 degrees.
    if (left && right)
        Angle = std::atan2(right.point.y - left.point.y, right.point.x - left.point.x) * 57.29578f;
    // Only the z angle is replaced; x and y are written back as read.
    const sky::Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, e.y, Angle});
    // setNaZiemi runs only when the contact differs from the stored state, because each call
    // restarts an animation from its beginning.
    if (sky::Physics::overlapCircle({p.x, p.y}, kGroundRadius, LayerGround)) {
        if (!NaZiemiT) setNaZiemi(true);
    } else if (NaZiemiT) {
        setNaZiemi(false);
    }
}

void Princes::setNaZiemi(bool on) {
    NaZiemiT = on;
    sky::Animator* a = Anim.get();
    if (!on) {
        if (a) a->play("Fly", 0);
        return;
    }
    if (a) a->play("Deth1", 0);
    // The flag is set before the routine starts and is never cleared here, so bouncing off the
    // ground and landing again during the wait or later starts no second cry.
    if (!PierwszyRaz) {
        PierwszyRaz = true;
        startRoutine(cryLater());
    }
}

sky::Routine Princes::cryLater() {
    co_await sky::Wait{0.25};
    // The services are looked up after the wait, so no raw pointer to them is held while the
    // routine is suspended.
    const AudioKontener* lists = AudioKontener::instance.get();
    AudioManager* sound = AudioManager::instance.get();
    if (!lists || !sound || lists->KsPlacz.empty()) co_return;
    // The catalogue may hold fewer than three cries: pick among those it has.
    const int n = std::min(kCries, static_cast<int>(lists->KsPlacz.size()));
    // The upper bound is exclusive: with two cries listed n is 2 and the draw gives 0 or 1.
    sound->Audio3FromString(lists->KsPlacz[static_cast<size_t>(sky::Random::range(0, n))], 1, 1);
}

void Princes::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != kLethalLayer) return;
    if (Master* m = Master::instance.get()) {
        m->PartDymKol = sky::Color::black();
        m->PartSpeed = 500;
        m->PartSize = 10;
    }
    // A missing registry, template or pool costs only the burst; she is hidden in either case.
    const ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (const sky::Template* burst = registry ? registry->PartOwca_.get() : nullptr; burst && pool)
        pool->spawn(*burst, transform().position());
    object().setActive(false);
}

// A list of one always gives that one and an empty list nothing, where redrawing until the index
// differs would never end.
void Princes::say(const std::vector<std::string>& lines) {
    const int n = static_cast<int>(lines.size());
    if (n == 0) return;
    if (n == 1) {
        wybrany = 0;
    } else {
        // After index 1 a list of three gives 0 or 2. An index left by a longer list, such as 5,
        // excludes nothing here, so the first draw stands.
        do wybrany = sky::Random::range(0, n);
        while (wybrany == lastIdDzw);
    }
    lastIdDzw = wybrany;
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString(lines[static_cast<size_t>(wybrany)], sky::Random::range(0.89f, 1.22f), 0.5f);
}

void Princes::Cry1() {
    say(Cry);
}

void Princes::Happy1() {
    say(Happy);
}

void Princes::Angrry1() {
    say(Angry);
}

void Princes::Stuk() {
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio2FromString("Wood1", sky::Random::range(0.78f, 1.22f), 1);
}

void Princes::HelpNappis() {
    sky::log("Princes: help caption at ", transform().position().x, ", ", transform().position().y);
}

SKY_COMPONENT(Princes) {
    t.field("LayerGround", &Princes::LayerGround)
        .field("PodZiemia", &Princes::PodZiemia)
        .field("NaZiemiT", &Princes::NaZiemiT)
        .field("Cry", &Princes::Cry)
        .field("Happy", &Princes::Happy)
        .field("Angry", &Princes::Angry)
        .method("Cry1", &Princes::Cry1)
        .method("Happy1", &Princes::Happy1)
        .method("Angrry1", &Princes::Angrry1)
        .method("Stuk", &Princes::Stuk)
        .method("HelpNappis", &Princes::HelpNappis)
        .property("NaZiemi", &Princes::getNaZiemi, &Princes::setNaZiemi);
}
