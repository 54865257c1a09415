/*
 * A carriage drives on a target speed, SpeedT, which setSpeed() changes and onFrame() smooths into
 * the body's velocity. onSpawned() resets it and starts the half-second watch WPetli(), plus
 * volleys for a boss; Run() sets it going and starts PoczekajChwile(), which keeps adjusting the
 * target to Master's OldVel. Fire leads through Dostal() either to DostalE(), which throws the
 * carriage back while hit is up, or to Zabij(). It leaves the scene by Zabij(), with explosion,
 * debris and boss count, or by Usun(), with none of these.
 */
#include "enemies/Car.h"

#include <cmath>
#include <set>
#include <string>

#include "dragon/KulaOgon.h"
#include "dragon/Kulka.h"
#include "enemies/Armia.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "run/Budowla.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "run/Prel.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

struct Piece {
    const char* path;
    sky::Vec2 speed;  // times the direction away from the dragon, per axis
    float spin;       // degrees a second
};
// The wreck's three pieces fly away from the dragon's body.
constexpr Piece kDebris[] = {
    {"Prefab/Skr_", {500, 500}, 200},
    {"Prefab/Skr_1", {600, 400}, -600},
    {"Prefab/Skr_2", {500, 250}, -300},
};

sky::SpawnPool* poolP() {
    return sky::PoolManager::get("P");
}

Master* master() {
    return Master::instance.get();
}

// The live dragon, or none: every use of it checks.
const sky::Transform* dragonAt() {
    const Master* m = master();
    return m ? m->Player.get() : nullptr;
}

float dragonVelocityX() {
    const Kulka* dragon = Kulka::instance.get();
    const sky::Rigidbody* body = dragon ? dragon->Rig.get() : nullptr;
    return body ? body->velocity().x : 0;
}

// Without a Master this is 0, so speeds derived from it make the carriage stand.
float oldVel() {
    const Master* m = master();
    return m ? m->OldVel : 0;
}

void warnOnce(const sky::SceneObject& o, const char* what) {
    // The key is the object's name plus the text, so carriages of the same name share a single
    // report for as long as the program runs.
    static std::set<std::string> reported;
    if (reported.insert(o.name() + what).second) sky::logWarning("Car ", o.path(), ": ", what);
}

}  // namespace

sky::Rigidbody* Car::body() const {
    return getComponent<sky::Rigidbody>();
}

// The hit box is the trigger on the carriage itself; its wheels' solid shape stays on the ground.
sky::Collider* Car::hitCollider() const {
    sky::Collider* any = nullptr;
    for (sky::Collider* c : object().getComponents<sky::Collider>()) {
        if (c->isTrigger()) return c;
        if (!any) any = c;
    }
    // Without a trigger the first collider found serves as the hit box; with no collider at all
    // this is null, which callers check.
    return any;
}

void Car::runningSound(bool on) {
    sky::AudioSource* source = KonAudio.get();
    if (!source) return;
    source->setEnabled(on);
    // setSpeed() comes here again and again while the speed is regulated; asking first keeps the
    // sound from starting over each time.
    if (on && !source->isPlaying()) source->play();
}

// Sets the target only: the body follows gradually in onFrame(), while the "Run" flag and the
// running sound switch at once.
void Car::setSpeed(float value) {
    SpeedT = value;
    if (sky::Animator* a = Anim.get()) a->setBool("Run", value != 0);
    runningSound(value != 0);
}

void Car::setKonGround(bool value) {
    KonGroundT = value;
    // In the air the sound is muted, not stopped. Whether the source is enabled depends on the
    // speed alone.
    if (sky::AudioSource* source = KonAudio.get()) source->mute = !value;
}

void Car::onCreate() {
    trans = &transform();
}

void Car::onStart() {
    object().setTag("Car");
    setSpeed(0);
}

// A carriage from the pool still carries its last life. It may have gone while DostalE() had the
// hit box off or while the speed was being regulated, so flags and collider are set back before
// anything relies on them.
void Car::onSpawned() {
    hit = false;
    regulating_ = false;
    if (sky::Collider* c = hitCollider()) c->setEnabled(true);
    // Hidden until the first hit that the carriage survives, when Dostal() shows it.
    if (Prel* p = PrelSkr.get()) p->object().setActive(false);
    Life = LifeSetup;
    setSpeed(0);
    if (sky::SceneObject* w = Wykrywacz.get()) w->setActive(true);
    startRoutine(WPetli());
    if (Boss) {
        // Paired with the decrement in Zabij(). WPetli() puts a boss back instead of calling
        // Usun(), which would take it away without lowering the count.
        if (Master* m = master()) ++m->IloscBosowNaScenie;
        startRoutine(AtakArmi());
    }
    if (Demage* d = DemageSkr.get()) d->Resetuj();
}

void Car::Run() {
    sky::log("RUN");
    if (sky::SceneObject* w = Wykrywacz.get()) w->setActive(false);
    setSpeed(2 * oldVel());
    // regulating_ keeps a repeated Run() from starting a second loop that would lower Liczba twice
    // as fast.
    if (!regulating_ && object().activeInHierarchy()) startRoutine(PoczekajChwile());
}

// Sets the speed anew each 0.15 seconds. Ahead of the dragon the factor sinks by 0.02 a tick: from
// 1.3 it is down to 1.0 after 15 ticks, or 2.25 seconds, and then the carriage runs slower than
// OldVel and can be caught.
sky::Routine Car::PoczekajChwile() {
    regulating_ = true;
    Liczba = 1.3f;
    // Drawn once per run, so carriages differ in how fast they catch up: between 1.286 and 2.045
    // times OldVel.
    const float r = sky::Random::range(-0.214f, 0.545f);
    while (object().activeInHierarchy()) {
        co_await sky::Wait{0.15};
        Liczba -= 0.02f;
        const float fraction = Master::screenFraction(transform().position()).value_or(0);
        const sky::Transform* dragon = dragonAt();
        // Too far across the screen it halves its speed. A position without a screen fraction
        // counts as 0 and falls to the branches below.
        if (fraction > 0.95f) {
            setSpeed(0.5f * oldVel());
        } else if (dragon && dragon->position().x > transform().position().x) {
            setSpeed((r + 1.5f) * oldVel());
            // Once it is ahead again the next tick starts from 1.98, so it pulls away before it
            // slows.
            Liczba = 2;
        } else {
            setSpeed(Liczba * oldVel());
        }
    }
    regulating_ = false;
}

void Car::onFrame() {
    alignToSlope();
    sky::Rigidbody* rb = body();
    // While hit is up, the push given by DostalE() must not be overwritten. Otherwise only x is
    // driven; y stays with the physics, so falling still works.
    if (!hit && rb) {
        SpeedSmoth = sky::math::smoothDamp(SpeedSmoth, SpeedT, Vel2, 0.5f, sky::Time::deltaTime());
        rb->setVelocity({SpeedSmoth, rb->velocity().y});
    }
    AngleRig = transform().eulerAngles().z;
    // Leaning up to 45 degrees to either side is left alone. At 90 degrees Obrot is 1 and at 270
    // it is -1, and the next physics steps turn the carriage back accordingly.
    Obrot = (AngleRig > 45 && AngleRig < 180) ? 1.0f : (AngleRig > 180 && AngleRig < 315) ? -1.0f : 0.0f;
    // Wheels turn against the sign of the speed, clockwise when driving right: at 100 units a
    // second and a frame of 0.02 seconds, by -8 degrees.
    const float turn = -4 * (rb ? rb->velocity().x : 0) * sky::Time::deltaTime();
    for (const sky::Ref<sky::Transform>& wheel : Kola)
        if (wheel) wheel->rotate({0, 0, turn});
}

void Car::onPhysicsStep() {
    AddAngularForce(Obrot);
}

void Car::AddAngularForce(float input) {
    if (input == 0) return;
    // Subtracting turns it upright: with a positive AngleForce a lean of 90 degrees loses spin on
    // each step, and one of 270 gains it.
    if (sky::Rigidbody* rb = body()) rb->setAngularVelocity(rb->angularVelocity() - AngleForce * input);
}

// Tilts the body part along the ground, measured by two rays 3 units to either side of it. Ground
// at y 10 on the left and y 13 on the right gives atan2(3, 6), about 26.6 degrees.
void Car::alignToSlope() {
    sky::Transform* part = Obiekty.size() > 1 ? Obiekty[1].get() : nullptr;
    if (!part) {
        warnOnce(object(), "no body part (Obiekty element 1) to keep along the slope");
        return;
    }
    const sky::Vec3 p = part->position();
    const sky::RaycastHit left = sky::Physics::raycast({p.x - 3, p.y}, {0, -1}, 400, PodlozeMAska);
    const sky::RaycastHit right = sky::Physics::raycast({p.x + 3, p.y}, {0, -1}, 400, PodlozeMAska);
    if (left && right) {
        Angle1 = std::atan2(right.point.y - left.point.y, right.point.x - left.point.x) * kRadToDeg;
        // The left ray alone decides whether the carriage stands on the ground, and the setter is
        // called only when the answer changes.
        const bool grounded = left.distance < kGroundedWithin;
        if (grounded != KonGroundT) setKonGround(grounded);
    } else if (KonGroundT) {
        // With either ray missing, Angle1 keeps its last value, so the part holds its tilt over a
        // gap.
        setKonGround(false);
    }
    AngleSmoth1 = sky::math::smoothDampAngle(AngleSmoth1, Angle1, Vel1, 0.1f, sky::Time::deltaTime());
    const sky::Vec3 e = part->eulerAngles();
    part->setEulerAngles({e.x, e.y, AngleSmoth1});
}

void Car::putBack() {
    const Master* m = master();
    const sky::Camera* cam = m ? m->Kamera2d.get() : nullptr;
    if (!cam) {
        warnOnce(object(), "no world camera to put a boss carriage back into view");
        return;
    }
    const sky::Vec3 corner = cam->viewportToWorldPoint({0, 1, 0});
    // The z of the carriage is kept, because the corner's z comes from the camera and would move
    // it out of its layer.
    const sky::Vec3 at{corner.x, corner.y, transform().position().z};
    transform().setPosition(at);
    sky::log("!!!!!!!!!!!!!!!!!!!!!!!!!!!", "(", at.x, ", ", at.y, ", ", at.z, ")");
}

// Twice a second looks for carriages that are out of play: left behind, past the end, or stuck in
// the ground. An ordinary one is removed and the routine ends with it; a boss is put back into
// view and watched further.
sky::Routine Car::WPetli() {
    while (object().activeInHierarchy()) {
        co_await sky::Wait{0.5};
        // Both position checks wait for a live dragon; the ground checks below run without one.
        if (const sky::Transform* dragon = dragonAt()) {
            if (transform().position().x < dragon->position().x - kLeftBehind) {
                if (Boss) {
                    putBack();
                } else {
                    Usun();
                    co_return;
                }
            }
            const Master* m = master();
            // With the end at x 5000 this catches a carriage beyond x 4980.
            if (m && transform().position().x > m->PozKoniec.x - 20) {
                // A boss carriage that left the fight this way could never end it.
                if (!Boss) {
                    Usun();
                    co_return;
                }
                putBack();
            }
        }
        const sky::Rigidbody* rb = body();
        // Read again here, since putBack() may just have moved the carriage.
        const sky::Vec3 p = transform().position();
        // Being inside the ground counts only when it should be driving but hardly moves, so one
        // that is waiting with SpeedT 0 is left alone.
        if (rb && rb->velocity().x < 50 && SpeedT > 1 &&
            sky::Physics::overlapPoint({p.x, p.y}, whatIsGround)) {
            sky::log("POD ZIEMIA");
            if (!Boss) {
                Usun();
                co_return;
            }
            putBack();
        }
        if (const sky::Transform* probe = Sprawdzacz.get()) {
            const sky::Vec3 q = probe->position();
            // The probe touching ground sets just the target to 0, so onFrame() brakes smoothly.
            if (sky::Physics::overlapPoint({q.x, q.y}, whatIsGround)) setSpeed(0);
        }
    }
}

sky::Routine Car::AtakArmi() {
    while (object().activeInHierarchy()) {
        co_await sky::Wait{3};
        // Without a dragon the volley is skipped, but the routine goes on and tries again three
        // seconds later.
        if (!Kulka::instance) continue;
        if (Armia* crew = ArmiaSkr.get())
            crew->Atak();
        else
            warnOnce(object(), "a boss carriage without a crew fires no volley");
    }
}

void Car::onTriggerEnter(sky::Collider& other) {
    // Contacts reach a component whatever its state; a carriage wrecked in this dispatch takes no more.
    if (!object().activeInHierarchy() || hit) return;
    // Each fire contact costs 2 life: with LifeSetup 5 the third one brings it to -1 and wrecks
    // the carriage.
    if (other.object().layer() == kFireLayer) Dostal(other.transform().position(), 2);
}

void Car::Dostal(sky::Vec3 Poz, float Moc) {
    if (!object().activeInHierarchy()) return;
    Liczba = 2;
    Life -= Moc;
    // The last hit skips the effects below; Zabij() has its own.
    if (Life <= 0) {
        Zabij();
        return;
    }
    startRoutine(DostalE(Poz));
    if (Prel* p = PrelSkr.get(); p && !p->object().activeSelf()) p->object().setActive(true);
    if (sky::Random::split())
        if (Master* m = master()) m->SlowMotion(0.5f, 0.1f, 0.1f, 0.5f);
    // The share of life left, as both displays take it: 6 of 8 gives 0.75. A LifeSetup of 0 gives
    // 0 instead of a division by zero.
    const float left = LifeSetup > 0 ? Life / LifeSetup : 0;
    if (Prel* p = PrelSkr.get()) p->SetLife(left);
    if (Demage* d = DemageSkr.get()) d->Uszkodzony(left);
    if (Master* m = master()) m->PartDymKol = sky::Color::white();
    const ObiektyManager* registry = ObiektyManager::instance.get();
    if (sky::SpawnPool* pool = poolP(); pool && registry && registry->PartiklePExplo)
        pool->spawn(registry->PartiklePExplo, transform().position());
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio3FromString("Exp", sky::Random::range(0.89f, 1.22f), 1);
}

// The knock-back. The position is ignored: the push follows the dragon's speed. For 0.8 seconds
// the hit box is off, fire contacts are refused and onFrame() leaves the velocity alone.
sky::Routine Car::DostalE(sky::Vec3) {
    hit = true;
    co_await sky::EndOfFrame{};
    sky::Collider* own = hitCollider();
    if (own) own->setEnabled(false);
    // A dragon moving at 200 throws the carriage at 300 sideways, and 300 up.
    const float push = 1.5f * dragonVelocityX();
    if (sky::Rigidbody* rb = body()) rb->setVelocity({push, 300});
    // Replaces the 2 set in Dostal(), so a regulated carriage goes on from a little above OldVel.
    Liczba = 1.2f;
    // The smoothing picks up from the push, so the speed does not jump back to its value before
    // the hit when hit is lowered.
    SpeedSmoth = push;
    co_await sky::Wait{0.8};
    hit = false;
    if (own) own->setEnabled(true);
}

void Car::Zabij() {
    // A carriage that is already gone is not wrecked again, which would lower the boss count
    // twice.
    if (!object().activeInHierarchy()) return;
    const sky::Vec3 at = transform().position();
    if (Kulka* dragon = Kulka::instance.get()) dragon->KsiazeZlapany();
    sky::SpawnPool* pool = poolP();
    const ObiektyManager* registry = ObiektyManager::instance.get();
    if (pool && registry && registry->PartiklePExplo2) pool->spawn(registry->PartiklePExplo2, at);
    if (Camera_T* camera = Camera_T::instance.get()) camera->Shake(0.5f, 5.5f);
    if (AudioManager* sound = AudioManager::instance.get()) {
        const AudioKontener* names = AudioKontener::instance.get();
        sound->Audio3FromString(names ? names->ExploKaroca : "ExploKaroca", sky::Random::range(0.89f, 1.22f),
                                1);
    }
    debris(at);
    if (Boss)
        if (Master* m = master(); m && --m->IloscBosowNaScenie <= 0) m->EndBossFight(at);
    if (pool)
        pool->despawn(&object());
    else
        object().setActive(false);
}

// Throws the pieces along the line from the dragon to the wreck, each axis scaled by the piece's
// own speed. A wreck 30 right of and 40 above the dragon gives the direction (0.6, 0.8), so the
// first piece flies at (300, 400).
void Car::debris(sky::Vec3 at) {
    sky::SpawnPool* pool = poolP();
    if (!pool) return;
    // Away from the dragon's body; straight up when there is none to fly from.
    sky::Vec2 d{0, 1};
    if (const Kulka* dragon = Kulka::instance.get()) {
        const sky::Transform* from = &dragon->transform();
        // The fourth entry of WagonLista stands for the body; a shorter list or an empty entry
        // falls back to the dragon's own position.
        if (dragon->WagonLista.size() > 3 && dragon->WagonLista[3])
            from = &dragon->WagonLista[3]->transform();
        const sky::Vec3 f = from->position();
        const sky::Vec2 v{at.x - f.x, at.y - f.y};
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        // A wreck exactly on that point keeps the upward direction, which avoids dividing by zero.
        if (length > 0) d = {v.x / length, v.y / length};
    }
    for (const Piece& piece : kDebris) {
        sky::SceneObject* o = pool->spawn(sky::TemplateRef(piece.path), at);
        sky::Rigidbody* rb = o ? o->getComponent<sky::Rigidbody>() : nullptr;
        // Covers a failed spawn as well as a piece without a body; the other pieces still fly.
        if (!rb) {
            warnOnce(object(), "a debris piece without a body stays where it is");
            continue;
        }
        rb->setVelocity({piece.speed.x * d.x, piece.speed.y * d.y});
        rb->setAngularVelocity(piece.spin);
    }
}

// The quiet way out: no explosion, debris or word to the dragon, and IloscBosowNaScenie is left as
// it is.
void Car::Usun() {
    if (!object().activeInHierarchy()) return;
    if (sky::SpawnPool* pool = poolP())
        pool->despawn(&object());
    else
        object().setActive(false);
}

// Speed and KonGround are registered with their setters, so a change made by name also switches
// the "Run" flag and the sound.
SKY_COMPONENT(Car) {
    t.field("ArmiaSkr", &Car::ArmiaSkr)
        .field("DemageSkr", &Car::DemageSkr)
        .field("Obiekty", &Car::Obiekty)
        .field("Kola", &Car::Kola)
        .field("PodlozeMAska", &Car::PodlozeMAska)
        .field("PrelSkr", &Car::PrelSkr)
        .field("Wykrywacz", &Car::Wykrywacz)
        .field("LifeSetup", &Car::LifeSetup)
        .field("whatIsGround", &Car::whatIsGround)
        .field("Anim", &Car::Anim)
        .field("AngleForce", &Car::AngleForce)
        .field("KonAudio", &Car::KonAudio)
        .field("Sprawdzacz", &Car::Sprawdzacz)
        .field("Boss", &Car::Boss)
        .method("Run", &Car::Run)
        .method("Zabij", &Car::Zabij)
        .method("Usun", &Car::Usun)
        .method("AddAngularForce", &Car::AddAngularForce)
        .property("Speed", &Car::getSpeed, &Car::setSpeed)
        .property("KonGround", &Car::getKonGround, &Car::setKonGround);
}
