#include "dragon/Pancerz.h"

sky::Ref<Pancerz> Pancerz::instance;

void Pancerz::KtoryPancerz(int) {}

void Pancerz::onCreate() {
    instance = this;
}
