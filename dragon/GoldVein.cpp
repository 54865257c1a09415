/*
 * Each time it is enabled, it starts a routine that compares the dragon's x with its own every 0.1
 * seconds and, once the dragon is near enough, spawns one nugget and ends.
 */
#include "dragon/GoldVein.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"

void GoldVein::onEnable() {
    startRoutine(waitForDragon());
}

sky::Routine GoldVein::waitForDragon() {
    for (;;) {
        co_await sky::Wait{0.1};
        const Kulka* dragon = Kulka::instance.get();
        // With the default reach of 250, a vein at x 1000 waits until the dragon's x is 750 or
        // more.
        if (!dragon || dragon->transform().position().x < transform().position().x - reach) continue;
        const sky::Template* nugget = sky::Engine::current().loadTemplate("Prefab/Zloto");
        sky::SpawnPool* pool = sky::PoolManager::get("P");
        if (nugget && pool)
            pool->spawn(*nugget, transform().position());
        else
            sky::logWarning("GoldVein ", object().path(), ": no nugget template or pool \"P\"");
        co_return;
    }
}

SKY_COMPONENT(GoldVein) {
    t.field("reach", &GoldVein::reach);
}
