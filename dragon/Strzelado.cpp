/*
 * Registers the flame as a field and the switch through its accessors.
 */
#include "dragon/Strzelado.h"

#include "engine/core/Register.h"

SKY_COMPONENT(Strzelado) {
    t.field("PartFire1", &Strzelado::PartFire1)
        .property("FireOn", &Strzelado::getFireOn, &Strzelado::setFireOn);
}
