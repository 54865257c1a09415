/*
 * Throws the whole pack as soon as it is enabled, then hands itself back to the pool after a short
 * delay. The value of a coin travels through the run's PodajMonety, which CoinPhysics copies when
 * it is enabled, so it is written before the spawn.
 */
#include "dragon/CoinPack.h"

#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/ObiektyManager.h"

void CoinPack::onEnable() {
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    Master* master = Master::instance.get();
    const ObiektyManager* registry = ObiektyManager::instance.get();
    const sky::Template* coin = registry ? registry->CoinPhysics.get() : nullptr;
    if (!pool || !master || !coin) {
        sky::logWarning("CoinPack ", object().name(),
                        ": no pool \"P\", run or thrown coin; its coins are lost");
    } else {
        const sky::Vec3 at = transform().position();
        for (int i = 0; i < count; ++i) {
            master->PodajMonety = value;
            sky::SceneObject* o = pool->spawn(*coin, at);
            sky::Rigidbody* body = o ? o->getComponent<sky::Rigidbody>() : nullptr;
            // Spaces the throws evenly: 8 coins with a spread of 250 go from -250 to 250 in steps
            // of about 71, and a lone coin gets 0.5, which is straight up.
            const float share = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
            // Has to follow the spawn, because CoinPhysics sets a velocity of its own when it is
            // enabled.
            if (body) body->setVelocity({(2 * share - 1) * spread, sky::Random::range(300.0f, 500.0f)});
        }
    }
    if (pool)
        pool->despawn(&object(), 0.1f);
    else
        object().setActive(false);
}

SKY_COMPONENT(CoinPack) {
    t.field("count", &CoinPack::count).field("value", &CoinPack::value).field("spread", &CoinPack::spread);
}
