/*
 * Each collision drives two independent effects: a chance of a blood splat, which needs ground
 * contact and the gore setting, and a knock, which needs only that liczba is above zero.
 */
#include "run/effects/Kosc.h"

#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

void Kosc::onCollisionEnter(const sky::Collision& collision) {
    const Master* master = Master::instance.get();
    const bool onGround = collision.object && collision.object->layer() == kGroundLayer;
    if (onGround && master && master->Blood && sky::Random::chance(30, 80)) {
        const int r = sky::Random::range(-360, 360);
        ObiektyManager* registry = ObiektyManager::instance.get();
        sky::SpawnPool* pool = sky::PoolManager::get("P");
        // The splat gets a random turn about z in whole degrees, so repeated ones do not look
        // alike.
        if (registry && registry->KrewSprite && pool)
            pool->spawn(registry->KrewSprite, transform().position(),
                        sky::Quat::euler(0, 0, static_cast<float>(r)));
    }
    if (liczba > 0) {
        if (AudioManager* sound = AudioManager::instance.get())
            sound->Audio2S(pac, sky::Random::range(0.28f, 1.22f), 1);
        // Counted even when there is no audio manager, so a silent contact also uses up a sound.
        --liczba;
    }
}

SKY_COMPONENT(Kosc) {
    t.field("pac", &Kosc::pac).field("liczba", &Kosc::liczba);
}
