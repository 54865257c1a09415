/*
 * ZmienTwarz records the wanted face and starts a coroutine that reads Id again after its wait, so
 * overlapping switches end alike. While the object is inactive the request is only recorded.
 */
#include "dragon/Miny.h"

#include "engine/core/Register.h"

namespace {

constexpr double kBlink = 0.06;

}  // namespace

void Miny::show(int face) {
    for (size_t i = 0; i < Twarze.size(); ++i)
        if (sky::SceneObject* o = Twarze[i].get()) o->setActive(static_cast<int>(i) == face);
}

void Miny::ZmienTwarz(int id) {
    MinaTemp = Id = id;
    if (object().activeInHierarchy()) startRoutine(blink());
}

sky::Routine Miny::blink() {
    show(1);
    co_await sky::Wait{kBlink};
    // Index 1 is the blink, so Id 1 shows entry 2; other ids leave the blink face on.
    if (Id == 0)
        show(0);
    else if (Id == 1)
        show(2);
}

SKY_COMPONENT(Miny) {
    t.field("Twarze", &Miny::Twarze)
        .field("MinaTemp", &Miny::MinaTemp)
        .field("Id", &Miny::Id)
        .method("ZmienTwarz", &Miny::ZmienTwarz)
        .property("Mina", &Miny::getMina, &Miny::setMina);
}
