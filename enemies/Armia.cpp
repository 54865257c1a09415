/*
 * Keeps a vehicle's seats filled from a limited reserve and passes orders on to whoever sits
 * there. Konterey and WrogSkr run in parallel: index x is the same seat in both. WlaczLudkaWSiodle
 * fills a slot and GdyUsuniete empties it, while the timed routines only decide when. Orders walk
 * the seats with waits between soldiers, so they look each seat up again on its turn.
 */
#include "enemies/Armia.h"

#include <algorithm>

#include "enemies/Wrog.h"
#include "engine/anim/Animator.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "run/Wykrywacz.h"
#include "services/AudioManager.h"

// Gives null both for an index out of range and for an empty seat, so callers need only one test.
Wrog* Armia::seated(int x) const {
    return validSeat(x) ? WrogSkr[static_cast<size_t>(x)].get() : nullptr;
}

void Armia::onCreate() {
    // One slot per seat, made once. validSeat checks only against this size, so Konterey must not
    // shrink afterwards.
    WrogSkr.assign(Konterey.size(), {});
}

void Armia::onSpawned() {
    LucznikTemp = sky::TemplateRef(NazwaZolnierza);
    iloscZalogiTemp = IloscZalogi;
    // Old soldiers go before the seats are filled, because an occupied seat is skipped. With 4
    // seats and IloscZalogi 10, 4 are seated here and 6 stay in reserve.
    UsuwajZolnierzy();
    for (int i = 0; i < static_cast<int>(Konterey.size()); ++i) WlaczLudkaWSiodle(i);
    startRoutine(CoJakisCzas());
}

void Armia::onFrame() {
    if (!Ludka) return;
    for (const sky::Ref<Wrog>& w : WrogSkr)
        if (Wrog* soldier = w.get()) soldier->transform().setRotation(sky::Quat::identity());
}

void Armia::WlaczLudkaWSiodle(int x) {
    if (iloscZalogiTemp <= 0 || !validSeat(x) || seated(x)) return;
    sky::Transform* seat = Konterey[static_cast<size_t>(x)].get();
    sky::Transform* centre = Srodek ? Srodek.get() : &transform();
    const sky::Template* t = LucznikTemp.get();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    if (!seat || !t || !pool) return;
    // Charged only once seat, template and pool are there, but before the spawn: a template
    // without a Wrog uses up one of the reserve at each try, so the tries come to an end.
    --iloscZalogiTemp;
    sky::SceneObject* o = pool->spawn(*t, centre->position(), seat->rotation(), &seat->object());
    Wrog* soldier = o ? o->getComponent<Wrog>() : nullptr;
    if (!soldier) {
        sky::logWarning("Armia ", object().name(), ": \"", NazwaZolnierza,
                        "\" is no soldier; the seat stays empty");
        if (o) pool->despawn(o);
        return;
    }
    startRoutine(AnimLudkaWejscie(x, &o->transform()));
    WrogSkr[static_cast<size_t>(x)] = soldier;
    soldier->ArmiaSkr = this;
    soldier->IdArm = x;
    if (sky::Collider* c = o->getComponent<sky::Collider>()) c->setTrigger(true);
    // Kinematic and switched off: its trigger rides on the vehicle's own body, so it keeps to its
    // seat however the vehicle moves (a body of its own would hold the place it was last put at).
    if (sky::Rigidbody* body = soldier->Rig.get()) {
        body->setKinematic(true);
        body->setEnabled(false);
    }
    if (Wykrywacz* w = soldier->WykrSkr.get()) w->object().setActive(false);
}

// Moves the soldier in local space towards a height h that sinks from 50 to 0, closing a growing
// share of the gap. With a physics step of 0.02 s the share is 0.02, then 0.12, and it is full
// from step 11, where h is 20. From step 19 the target is the seat itself.
sky::Routine Armia::AnimLudkaWejscie(int, sky::Ref<sky::Transform> Obiekt) {
    int counter = 50;
    float h = 50, k = 0;
    if (sky::Transform* o = Obiekt.get()) o->setPosition((Srodek ? Srodek.get() : &transform())->position());
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio1FromString("WhipFast", sky::Random::range(0.9f, 1.22f), 1);
    while (counter > 0) {
        sky::Transform* o = Obiekt.get();
        // Looked up again after each step, since the soldier may have been removed or switched off
        // in the meantime.
        if (!o || !o->object().activeInHierarchy()) co_return;
        const sky::Vec3 at = o->localPosition();
        const sky::Vec3 to{0, h, 0};
        const float f = std::min(1.0f, std::max(0.0f, (k + 1) * sky::Time::fixedDeltaTime()));
        o->setLocalPosition(at + (to - at) * f);
        co_await sky::NextPhysicsStep{};
        --counter;
        h = h <= 0 ? 0 : h - 3;
        k += 5;
    }
}

sky::Routine Armia::CoJakisCzas() {
    while (true) {
        co_await sky::Wait{sky::Random::range(4.0f, 5.3f)};
        for (int i = 0; i < static_cast<int>(WrogSkr.size()); ++i)
            if (!seated(i)) WlaczLudkaWSiodle(i);
    }
}

// CoJakisCzas may fill the seat during this wait; the call then finds it taken and spends nothing
// from the reserve.
sky::Routine Armia::StworzNowego(int x) {
    co_await sky::Wait{sky::Random::range(2.1f, 4.5f)};
    WlaczLudkaWSiodle(x);
}

void Armia::Atak() {
    startRoutine(AtakF());
}

sky::Routine Armia::AtakF() {
    for (int i = 0; i < static_cast<int>(WrogSkr.size()); ++i) {
        Wrog* w = seated(i);
        // Empty seats and inactive soldiers take no time: with three active soldiers the throws
        // start at 0, 0.1 and 0.2 s.
        if (!w || !w->object().activeInHierarchy()) continue;
        w->NabujForceX = NabujForceX;
        if (sky::Animator* a = w->Anim.get()) a->play("Atack_GdyStoi", 0, 0);
        co_await sky::Wait{0.1};
    }
}

void Armia::Okrzyk() {
    startRoutine(OkrzykE());
}

sky::Routine Armia::OkrzykE() {
    for (int i = 0; i < static_cast<int>(WrogSkr.size()); ++i) {
        Wrog* w = seated(i);
        if (!w || !w->object().activeInHierarchy()) continue;
        // A soldier with ZamrozonyT set gives no cry but still takes up its pause.
        if (!w->ZamrozonyT) w->Okrzyk();
        co_await sky::Wait{sky::Random::range(0.1f, 1.2f)};
    }
}

void Armia::Zabita() {
    // Zabity may empty slots while this runs, which is harmless to the loop because the list keeps
    // its size.
    for (int i = 0; i < static_cast<int>(WrogSkr.size()); ++i)
        if (Wrog* w = seated(i)) w->Zabij();
}

void Armia::Zabity(int id) {
    if (seated(id)) GdyUsuniete(id);
    // An inactive crew gets no replacement.
    if (object().activeInHierarchy()) startRoutine(StworzNowego(id));
}

void Armia::GdyUsuniete(int x) {
    if (!validSeat(x)) return;
    Wrog* w = seated(x);
    const Master* m = Master::instance.get();
    if (w && m && m->PoolP) {
        w->ArmiaSkr = nullptr;
        w->transform().setParent(&m->PoolP->transform(), true);
    }
    WrogSkr[static_cast<size_t>(x)] = nullptr;
}

void Armia::UsuwajZolnierzy() {
    for (int i = 0; i < static_cast<int>(WrogSkr.size()); ++i) {
        // The pointer is taken first because GdyUsuniete empties the slot, and Usun still has to
        // be called on that soldier.
        Wrog* w = seated(i);
        if (!w) continue;
        GdyUsuniete(i);
        w->Usun();
    }
}

SKY_COMPONENT(Armia) {
    t.field("Konterey", &Armia::Konterey)
        .field("Srodek", &Armia::Srodek)
        .field("NazwaZolnierza", &Armia::NazwaZolnierza)
        .field("IloscZalogi", &Armia::IloscZalogi)
        .field("Ludka", &Armia::Ludka)
        .field("NabujForceX", &Armia::NabujForceX)
        .method("Atak", &Armia::Atak)
        .method("Okrzyk", &Armia::Okrzyk)
        .method("Zabita", &Armia::Zabita);
}
