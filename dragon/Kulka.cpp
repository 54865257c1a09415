#include "dragon/Kulka.h"

sky::Ref<Kulka> Kulka::instance;

void Kulka::Hurt() {}

void Kulka::onStart() {
    instance = this;
}
