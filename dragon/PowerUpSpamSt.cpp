/*
 * Turns an upgrade level into one chance of a package at this object's position, tried a single
 * time, a frame after the start. The kind picks the upgrade slot, the slot's level sets the odds,
 * and a lucky draw takes an object from pool "P" and enters it in the run's list before its kind
 * is set. A missing slot, service or pool ends the attempt without a message.
 */
#include "dragon/PowerUpSpamSt.h"

#include "dragon/PowerUp.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"

namespace {

// The upgrade slot that sets the chance of a level-placed package of `kind`, or -1.
int upgradeSlot(int kind) {
    if (kind == 0) return 4;
    if (kind == 3) return 3;
    return -1;
}

}  // namespace

void PowerUpSpamSt::onStart() {
    startRoutine(spawnLater());
}

sky::Routine PowerUpSpamSt::spawnLater() {
    co_await sky::NextFrame{};
    const int slot = upgradeSlot(Rodzaj);
    const DataCR* data = DataCR::instance.get();
    if (slot < 0 || !data || static_cast<size_t>(slot) >= data->UgradeItems.size()) co_return;
    // Level 3 gives 30 in 90, one in three.
    const int level = data->UgradeItems[static_cast<size_t>(slot)];
    // Levels past 9 are a sure spawn; a level too large to multiply stays one.
    if (level <= 0 || !sky::Random::chance(level > 9 ? 90 : level * 10, 90)) co_return;
    ObiektyManager* registry = ObiektyManager::instance.get();
    sky::SpawnPool* pool = sky::PoolManager::get("P");
    Master* master = Master::instance.get();
    if (!registry || !pool || !master) co_return;
    sky::SceneObject* o = pool->spawn(registry->Bonusss(), transform().position());
    PowerUp* package = o ? o->getComponent<PowerUp>() : nullptr;
    // The list receives only objects that have the component; one without it goes back to the pool
    // first.
    if (!package) {
        sky::logError("PowerUpSpamSt: the power-up template has no PowerUp");
        if (o) pool->despawn(o);
        co_return;
    }
    master->PowerUpy.push_back(package);
    package->Statyczny = true;
    package->setRodzaj(Rodzaj);
}

SKY_COMPONENT(PowerUpSpamSt) {
    t.field("Rodzaj", &PowerUpSpamSt::Rodzaj);
}
