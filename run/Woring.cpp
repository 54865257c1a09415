/*
 * Sets the marker's world position once per enable; nothing here moves it along if the object
 * moves later.
 */
#include "run/Woring.h"

#include "engine/core/Register.h"

void Woring::onEnable() {
    if (sky::Transform* marker = Wykrzyki.get())
        marker->setPosition(transform().position() + sky::Vec3{0, offsetY, 0});
}

SKY_COMPONENT(Woring) {
    t.field("offsetY", &Woring::offsetY).field("Wykrzyki", &Woring::Wykrzyki);
}
