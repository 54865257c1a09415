/*
 * Switches the input mask object on and off; the other panel requests only reach the log and
 * change nothing in the scene. onCreate publishes the component in _Instance, so a caller that
 * goes through it finds nothing before then.
 */
#include "publisher/SystemManager.h"

#include "engine/core/Register.h"

sky::Ref<SystemManager> SystemManager::_Instance;

void SystemManager::ShowMask(bool on) {
    if (sky::SceneObject* m = mask.get()) {
        m->setActive(on);
    } else {
        sky::log("SystemManager: no input mask to ", on ? "show" : "hide");
    }
}

void SystemManager::ShowHealthPackage() {
    sky::log("SystemManager: ShowHealthPackage");
}

void SystemManager::ShowDialog(const std::string& text) {
    sky::log("SystemManager: ShowDialog ", text);
}

void SystemManager::Delay() {
    sky::log("SystemManager: Delay");
}

void SystemManager::DelayCall() {
    sky::log("SystemManager: DelayCall");
}

void SystemManager::onCreate() {
    _Instance = this;
}

// ShowMask and ShowDialog take an argument and are left out of this table, so they are reached
// from C++ only.
SKY_COMPONENT(SystemManager) {
    t.field("mask", &SystemManager::mask)
        .method("ShowHealthPackage", &SystemManager::ShowHealthPackage)
        .method("Delay", &SystemManager::Delay)
        .method("DelayCall", &SystemManager::DelayCall);
}
