#include "dragon/Princes.h"

#include "engine/core/Register.h"

SKY_COMPONENT(Princes) {
    t.field("PodZiemia", &Princes::PodZiemia);
}
