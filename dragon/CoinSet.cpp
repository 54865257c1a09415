/*
 * Handles the moment a collector touches a placed coin or token: it steps the pitch, counts the
 * group down, hides the coin and spawns the flying pickup. The kind and the worth are left in the
 * run's RodzajZebr and PodajMonety before that spawn, and no coins are added here.
 */
#include "dragon/CoinSet.h"

#include "dragon/CoinKont.h"
#include "dragon/CoinPitch.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"
#include "services/ObiektyManager.h"

void CoinSet::onCreate() {
    // Coins are placed as templates under their group, so the group is found where the coin stands.
    if (!CoinKontSkr)
        if (sky::SceneObject* parent = object().parent()) CoinKontSkr = parent->getComponent<CoinKont>();
}

void CoinSet::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != kCollectorLayer) return;
    // Another kind is turned away before anything changes, so the object stays in place and the
    // pitch does not move.
    if (Rodzaj != 0 && Rodzaj != 1) return;
    Master* master = Master::instance.get();
    if (!master) return;
    advanceCoinPitch(master->PiczCoin);
    // A coin taken with the magnet on leaves the count alone, so in a group of 5 with one such
    // coin the count stops at 1 and no bonus comes.
    if (Rodzaj == 0 && !master->MamMagnez)
        if (CoinKont* group = CoinKontSkr.get()) {
            --group->IleT;
            if (group->IleT <= 0) group->Perfekt();
        }
    // Once inactive, the coin cannot be touched again, so it is counted and handed over once.
    object().setActive(false);
    master->RodzajZebr = Rodzaj;
    if (Rodzaj == 0) master->PodajMonety = 1;
    const ObiektyManager* registry = ObiektyManager::instance.get();
    if (sky::SpawnPool* pool = sky::PoolManager::get("P"); pool && registry)
        pool->spawn(registry->CoinLataO, transform().position());
    AudioManager* sound = AudioManager::instance.get();
    if (!sound) return;
    if (Rodzaj == 1) {
        sound->Audio1FromString("WhipFast", master->PiczCoin, 1);
    } else if (master->MamMagnez) {
        sound->Audio2FromString("struna2", master->PiczCoin, 1);
    } else {
        const AudioKontener* catalogue = AudioKontener::instance.get();
        sound->Audio1FromString(catalogue ? catalogue->CoinBlum : std::string("CoinBlum"), master->PiczCoin,
                                1);
    }
}

void CoinSet::onBecameVisible() {
    // The random argument differs from coin to coin, so coins that come into view together do not
    // animate in step.
    if (sky::SpriteAnimator* anim = Anim.get()) anim->play(sky::Random::range(0.00001f, 0.5f));
}

void CoinSet::onBecameInvisible() {
    if (sky::SpriteAnimator* anim = Anim.get()) anim->stop();
}

SKY_COMPONENT(CoinSet) {
    t.field("Anim", &CoinSet::Anim)
        .field("CoinKontSkr", &CoinSet::CoinKontSkr)
        .field("Rodzaj", &CoinSet::Rodzaj);
}

SKY_COMPONENT(Moneta) {}
