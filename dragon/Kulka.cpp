#include "dragon/Kulka.h"

sky::Ref<Kulka> Kulka::instance;

void Kulka::Hurt() {}

void Kulka::WyjscieZgry() {}

void Kulka::onCreate() {
    Rig = getComponent<sky::Rigidbody>();
}

void Kulka::onStart() {
    if (!Rig) Rig = getComponent<sky::Rigidbody>();
    instance = this;
}
