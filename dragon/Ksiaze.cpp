#include "dragon/Ksiaze.h"

#include "engine/core/Register.h"

SKY_COMPONENT(Ksiaze) {
    t.method("NaLinie", &Ksiaze::NaLinie);
}
