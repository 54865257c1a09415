#include "publisher/SystemManager.h"

#include "engine/core/Register.h"

sky::Ref<SystemManager> SystemManager::_Instance;

void SystemManager::ShowHealthPackage() {
    sky::log("SystemManager: ShowHealthPackage");
}

void SystemManager::onCreate() {
    _Instance = this;
}

SKY_COMPONENT(SystemManager) {
    t.method("ShowHealthPackage", &SystemManager::ShowHealthPackage);
}
