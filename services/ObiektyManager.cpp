#include "services/ObiektyManager.h"

sky::Ref<ObiektyManager> ObiektyManager::instance;

void ObiektyManager::onCreate() {
    instance = this;
}
