#include "dragon/PowerUp.h"

#include "engine/core/Register.h"

SKY_COMPONENT(PowerUp) {
    t.property("Rodzaj", &PowerUp::getRodzaj, &PowerUp::setRodzaj);
}
