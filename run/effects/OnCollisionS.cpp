/*
 * Refills the sound count on each enable and spends it on collisions that pass the visibility and
 * speed checks; a rejected collision costs nothing.
 */
#include "run/effects/OnCollisionS.h"

#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "services/AudioManager.h"

void OnCollisionS::onEnable() {
    LiczbaDZwi = kSoundsPerUse;
}

void OnCollisionS::onCollisionEnter(const sky::Collision& collision) {
    const sky::Renderer* look = getComponent<sky::Renderer>();
    // A piece without a renderer counts as off screen and stays silent.
    if (!look || !look->isVisible() || LiczbaDZwi <= 0) return;
    if (collision.relativeVelocity.length() <= kHardImpact) return;
    if (AudioManager* sound = AudioManager::instance.get())
        sound->Audio2S(Dzwiek, sky::Random::range(0.89f, 1.22f), 1);
    --LiczbaDZwi;
}

SKY_COMPONENT(OnCollisionS) {
    t.field("Dzwiek", &OnCollisionS::Dzwiek).field("LiczbaDZwi", &OnCollisionS::LiczbaDZwi);
}
