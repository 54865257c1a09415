/*
 * Runs a boulder from its spawn to its return to the pool. One component holds its speed and marks
 * its first landing; the other sends it back when its time runs out, when it has slowed down or
 * when it has been hit too often. Splinters, sound and fragments all come from onDespawned, so the
 * three endings look alike.
 */
#include "run/Stone.h"

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "run/Camera_T.h"
#include "run/Master.h"
#include "run/PropSpawn.h"
#include "run/TrigerDragon.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

void StonePocisk::onStart() {
    Rig = getComponent<sky::Rigidbody>();
}

void StonePocisk::onEnable() {
    PierwszaKol = false;
}

void StonePocisk::onPhysicsStep() {
    sky::Rigidbody* body = Rig.get();
    if (!body) return;
    // Sets the horizontal speed anew at every physics step, so a bump cannot slow the boulder for
    // long; the vertical speed is kept so that it can still fall.
    body->setVelocity({SpeedX, body->velocity().y});
    body->setAngularVelocity(SpeedRot);
}

void StonePocisk::onCollisionEnter(const sky::Collision& hit) {
    if (PierwszaKol || !hit.object || hit.object->layer() != 8) return;
    PierwszaKol = true;
    if (Master* m = Master::instance.get()) {
        m->PartKol = props::kWhite;
        m->PartSize = 20;
        m->PartSpeed = 2000;
    }
    if (ObiektyManager* registry = ObiektyManager::instance.get())
        props::spawnP(registry->PartDSmal(), transform().position(), "StonePocisk");
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio2FromString("GodzillS", props::pitch(), 1);
    if (Camera_T* cam = Camera_T::instance.get()) cam->Shake(0.5f, 5.5f);
}

void Stone::onEnable() {
    Naliczanie = 0;
    gone_ = false;
    // Tied to this spawn: the pool drops it when the boulder leaves early.
    props::despawnP(object(), sky::Random::range(MinCzas, MaxCzas));
    if (TrigerDragon* trigger = TrigSkr.get()) {
        trigger->HitEvent.add(this, &Stone::BylHit);
        // Remembered so that onDisable unsubscribes from the same trigger, even if TrigSkr has
        // been changed since.
        heard_ = trigger;
    }
    startRoutine(checkSpeed());
}

void Stone::onDisable() {
    if (TrigerDragon* trigger = heard_.get()) trigger->HitEvent.remove(this, &Stone::BylHit);
    heard_ = nullptr;
}

// Sends back a boulder slower than 5 units a second, tested every half second. Vertical speed
// counts too, so one that is falling fast stays. The first wait gives it time to get moving.
sky::Routine Stone::checkSpeed() {
    co_await sky::Wait{0.5};
    for (;;) {
        const sky::Rigidbody* body = getComponent<sky::Rigidbody>();
        if (body && body->velocity().length() < 5) {
            gone_ = true;
            props::despawnP(object());
            co_return;
        }
        co_await sky::Wait{0.5};
    }
}

void Stone::BylHit(bool) {
    if (gone_) return;
    ++Naliczanie;
    // With IleUdezen at 1, the first hit makes the count 1 and the boulder stays; the second makes
    // it 2 and sends it back.
    if (Naliczanie > IleUdezen) {
        gone_ = true;
        props::despawnP(object());
    }
}

// Spawns the splinters only; it neither despawns the boulder nor throws its fragments.
void Stone::ZabijF() {
    if (Master* m = Master::instance.get()) {
        m->PartKol = m->Brazowy;
        m->PartSize = 15;
    }
    if (ObiektyManager* registry = ObiektyManager::instance.get())
        props::spawnP(Kamien ? registry->PartStone_ : registry->PartDrewno_, transform().position(), "Stone");
}

void Stone::onDespawned() {
    // Set here as well because the timed despawn from onEnable does not set it.
    gone_ = true;
    const sky::Renderer* look = object().getComponentInChildren<sky::Renderer>();
    // Splinters and sound are left out when the boulder is not visible; the fragments below are
    // thrown either way.
    if (look && look->isVisible()) {
        ZabijF();
        if (AudioManager* sound = AudioManager::instance.get())
            sound->Audio3FromString("derbis2", props::pitch(), 1);
    }
    if (Kawalki.size() < KawalkiTrans.size())
        sky::logWarning("Stone ", object().name(), ": ", KawalkiTrans.size(), " fragment points but only ",
                        Kawalki.size(), " fragments; the rest are skipped");
    // Fragment i starts at point i, and the shorter list ends the loop.
    for (size_t i = 0; i < KawalkiTrans.size() && i < Kawalki.size(); ++i) {
        const sky::Transform* at = KawalkiTrans[i].get();
        if (!at) continue;
        const sky::Template* t = sky::Engine::current().loadTemplate(Kawalki[i]);
        if (!t) {
            sky::logWarning("Stone ", object().name(), ": no fragment \"", Kawalki[i], "\"");
            continue;
        }
        sky::SceneObject* piece = props::spawnP(t, at->position(), "Stone");
        props::setVelocity(piece,
                           {static_cast<float>(sky::Random::range(-100, 100)),
                            static_cast<float>(sky::Random::range(-100, 100))},
                           static_cast<float>(sky::Random::range(-100, 100)));
    }
}

SKY_COMPONENT(StonePocisk) {
    t.field("SpeedX", &StonePocisk::SpeedX)
        .field("SpeedRot", &StonePocisk::SpeedRot)
        .field("PierwszaKol", &StonePocisk::PierwszaKol);
}

SKY_COMPONENT(Stone) {
    t.field("Naliczanie", &Stone::Naliczanie)
        .field("MaxCzas", &Stone::MaxCzas)
        .field("MinCzas", &Stone::MinCzas)
        .field("TrigSkr", &Stone::TrigSkr)
        .field("IleUdezen", &Stone::IleUdezen)
        .field("Kamien", &Stone::Kamien)
        .field("Kawalki", &Stone::Kawalki)
        .field("KawalkiTrans", &Stone::KawalkiTrans)
        .method("BylHit", &Stone::BylHit)
        .method("ZabijF", &Stone::ZabijF);
}
