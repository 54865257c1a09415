/*
 * onCreate makes this dresser the current one and installs a hook that looks the instance up at
 * each call.
 */
#include "dragon/Pancerz.h"

#include "services/PlayerManager.h"

sky::Ref<Pancerz> Pancerz::instance;

void Pancerz::KtoryPancerz(int) {}

void Pancerz::onCreate() {
    instance = this;
    PlayerManager::dressArmour = [](int level) {
        if (Pancerz* dresser = instance.get()) dresser->KtoryPancerz(level);
    };
}
