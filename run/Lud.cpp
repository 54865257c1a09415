/*
 * The first contact on layer 10 or 12 latches Koniec and starts one routine that does the whole
 * break over several frames. It turns the collider into a trigger, releases the frame, then spawns
 * and throws the blocks in the order of Poz, and finally deactivates the object.
 */
#include "run/Lud.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "run/Budowla.h"
#include "run/Master.h"
#include "run/PropSpawn.h"

void Lud::onStart() {
    startRoutine(findCollider());
}

// Kol stays empty until the next frame, and Rozwal checks for that.
sky::Routine Lud::findCollider() {
    co_await sky::NextFrame{};
    Kol = getComponent<sky::PolygonCollider>();
}

void Lud::onTriggerEnter(sky::Collider& other) {
    const int layer = other.object().layer();
    if (Koniec || (layer != 10 && layer != 12)) return;
    Koniec = true;
    // The position is copied now because the routine goes on over later frames, when the other
    // object may have moved or gone.
    const sky::Vec3 at = other.object().transform().position();
    startRoutine(Rozwal({at.x, at.y}));
}

sky::Routine Lud::Rozwal(sky::Vec2 pozKol) {
    // Struck before its first frame was over: the blocks still fly, the frame stays up.
    if (sky::PolygonCollider* kol = Kol.get()) {
        kol->setTrigger(true);
        if (Budowla* frame = BudowlaSkr.get()) frame->Rozwalona();
        if (const Master* m = Master::instance.get())
            props::spawnP(m->PartikleSnow, transform().position(), "Lud");
    }
    for (const auto& place : Poz) {
        co_await sky::NextFrame{};
        const sky::Transform* o = place.get();
        if (!o) continue;
        sky::SceneObject* block = props::spawnP(DoSpamowania, o->position(), "Lud");
        sky::Rigidbody* body = block ? block->getComponent<sky::Rigidbody>() : nullptr;
        if (!body) continue;
        const sky::Vec3 p = block->transform().position();
        sky::Vec2 d{pozKol.x - p.x, pozKol.y - p.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A block exactly at the struck point gets no direction, so it only spins.
        d = len > 0 ? d * (1 / len) : sky::Vec2{0, 0};
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        // Held as a reference across the wait, so a block destroyed before the physics step is
        // skipped.
        sky::Ref<sky::Rigidbody> held = body;
        co_await sky::NextPhysicsStep{};
        if (sky::Rigidbody* b = held.get()) {
            // d points towards the strike, so the minus sends the block away at 200 units a
            // second. Struck at (0, 0), a block at (30, 40) gets (120, 160).
            b->setVelocity(d * -200.0f);
            b->setAngularVelocity(static_cast<float>(sky::Random::range(-50, 50)));
        }
    }
    object().setActive(false);
}

SKY_COMPONENT(Lud) {
    t.field("Poz", &Lud::Poz)
        .field("Koniec", &Lud::Koniec)
        .field("DoSpamowania", &Lud::DoSpamowania)
        .field("Kol", &Lud::Kol)
        .field("BudowlaSkr", &Lud::BudowlaSkr);
}
