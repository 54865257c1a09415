#include "dragon/Miny.h"

#include "engine/core/Register.h"

SKY_COMPONENT(Miny) {
    t.field("MinaTemp", &Miny::MinaTemp).method("ZmienTwarz", &Miny::ZmienTwarz);
}
