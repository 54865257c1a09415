/*
 * Ends the flight of CoinAnim and CoinPhysics coins alike; the sound plays at a fixed pitch of 1,
 * outside the rising pitch rule, and does not depend on the pool.
 */
#include "dragon/CoinPitch.h"

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"

void coinHome(sky::SceneObject& coin) {
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"))
        pool->despawn(&coin);
    else
        coin.setActive(false);
    if (AudioManager* sound = AudioManager::instance.get()) {
        const AudioKontener* catalogue = AudioKontener::instance.get();
        sound->Audio2FromString(catalogue ? catalogue->CoinBlum : std::string("CoinBlum"), 1, 1);
    }
}
