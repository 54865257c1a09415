/*
 * Turns a collision into one sound followed by a pause, with the flag Poczekaj shutting out
 * further hits until the routine's wait ends.
 */
#include "services/CollisionSound.h"

#include "services/AudioKontener.h"
#include "services/AudioManager.h"

void CollisionSound::onEnable() {
    trans = &transform();
    // An object enabled again in the middle of a wait can sound at once.
    Poczekaj = false;
}

void CollisionSound::onCollisionEnter(const sky::Collision&) {
    if (Poczekaj || !object().activeInHierarchy()) return;
    startRoutine(Kolizja());
}

sky::Routine CollisionSound::Kolizja() {
    const sky::Transform* at = trans ? trans.get() : &transform();
    // At 600 units this gives 300 / 600 = 0.5.
    const float volume = AudioManager::DistanceVolumeAt(kReferenceDistance, at->position());
    const std::string name = AudioKontener::drawName(Dzwieki);
    const float pitch = sky::Random::range(0.79f, 1.22f);
    if (AudioManager* sound = AudioManager::instance.get(); sound && !name.empty())
        sound->Audio1FromString(name, pitch, volume);
    // The wait runs even when no name was drawn.
    Poczekaj = true;
    co_await sky::Wait{PoczTime};
    Poczekaj = false;
}

SKY_COMPONENT(CollisionSound) {
    t.field("Poczekaj", &CollisionSound::Poczekaj)
        .field("PoczTime", &CollisionSound::PoczTime)
        .field("Dzwieki", &CollisionSound::Dzwieki)
        .field("trans", &CollisionSound::trans)
        .method("Kolizja", &CollisionSound::Kolizja);
}
