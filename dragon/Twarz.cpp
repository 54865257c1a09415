#include "dragon/Twarz.h"

#include "engine/core/Register.h"

namespace {

// Shows entry `shown` of `set` and hides the rest; the shown one, or none when out of range.
sky::SceneObject* showOnly(const std::vector<sky::Ref<sky::SceneObject>>& set, int shown) {
    sky::SceneObject* picked = nullptr;
    for (size_t i = 0; i < set.size(); ++i) {
        sky::SceneObject* o = set[i].get();
        if (!o) continue;
        o->setActive(static_cast<int>(i) == shown);
        if (static_cast<int>(i) == shown) picked = o;
    }
    return picked;
}

}  // namespace

void Twarz::MinaUsta(int Usta) {
    const sky::SceneObject* mouth = showOnly(UstaZestaw, Usta);
    sky::log("MinaUsta ", Usta, " ", mouth ? mouth->name() : std::string("(none)"));
}

void Twarz::MinaOczy(int Oczy) {
    showOnly(OczyZestaw, Oczy);
}

SKY_COMPONENT(Twarz) {
    t.field("UstaZestaw", &Twarz::UstaZestaw)
        .field("OczyZestaw", &Twarz::OczyZestaw)
        .method("MinaUsta", &Twarz::MinaUsta)
        .method("MinaOczy", &Twarz::MinaOczy);
}
