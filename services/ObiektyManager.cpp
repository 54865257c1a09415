#include "services/ObiektyManager.h"

#include "run/Master.h"

sky::Ref<ObiektyManager> ObiektyManager::instance;

float ObiektyManager::OdlegloscOdP(sky::Vec3 Pozycja) {
    const Master* master = Master::instance.get();
    const sky::Transform* dragon = master ? master->Player.get() : nullptr;
    if (!dragon) return 500;
    return sky::Vec3::distance(Pozycja, dragon->position());
}

void ObiektyManager::onCreate() {
    instance = this;
}
