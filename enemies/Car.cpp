#include "enemies/Car.h"

#include "engine/core/Register.h"

void Car::Run() {
    sky::log("RUN");
    if (sky::SceneObject* w = Wykrywacz.get()) w->setActive(false);
}

void Car::onCreate() {
    trans = &transform();
}

void Car::onSpawned() {
    if (sky::SceneObject* w = Wykrywacz.get()) w->setActive(true);
}

SKY_COMPONENT(Car) {
    t.field("Wykrywacz", &Car::Wykrywacz).method("Run", &Car::Run);
}
