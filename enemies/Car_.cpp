#include "enemies/Car_.h"

#include "dragon/Kulka.h"
#include "engine/core/Register.h"

void Car_::Dostal(sky::Vec3 Poz, float Moc) {
    Life -= Moc;
    sky::log("Car_.Dostal ", object().name(), " at ", Poz.x, ", ", Poz.y, " Moc>>", Moc, " Life>>", Life);
}

void Car_::onTriggerEnter(sky::Collider& other) {
    if (other.object().layer() != Kulka::kSegmentLayer) return;
    Kulka* dragon = Kulka::instance.get();
    if (dragon && !dragon->destroying() && !dragon->Atak) dragon->AtakF(this);
}

SKY_COMPONENT(Car_) {
    t.field("Life", &Car_::Life);
}
