#include "run/TrigerDragon.h"

#include "engine/core/Register.h"

SKY_COMPONENT(TrigerDragon) {
    t.field("Rozwalacz", &TrigerDragon::Rozwalacz);
}
