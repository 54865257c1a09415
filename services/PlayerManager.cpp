#include "services/PlayerManager.h"

sky::Ref<PlayerManager> PlayerManager::instance;

void PlayerManager::OdsierzRzeczy() {}

void PlayerManager::onCreate() {
    instance = this;
}
