/*
 * Sorts the object's sprites by height: a setup routine records each child sprite's order, and
 * then every frame shifts those orders by the local y, so lower objects get higher orders. Ready
 * holds onFrame back until both lists are filled.
 */
#include "run/myOrderLayer.h"

#include "engine/core/Register.h"
#include "engine/render/Shapes.h"

void myOrderLayer::onStart() {
    startRoutine(start());
}

sky::Routine myOrderLayer::start() {
    trans = &transform();
    co_await sky::NextFrame{};
    Obiekty.clear();
    OryginalLayer.clear();
    // The two lists are filled in step, because onFrame pairs them by index.
    for (sky::SpriteRenderer* s : object().getComponentsInChildren<sky::SpriteRenderer>(true)) {
        Obiekty.push_back(s);
        OryginalLayer.push_back(s->sortingOrder);
    }
    co_await sky::NextFrame{};
    Ready = true;
}

void myOrderLayer::onFrame() {
    const sky::Transform* t = trans.get();
    if (!Ready || !t) return;
    // At local y 2.57 this is 25, so a sprite recorded at order 5 gets -20; at y -1.5 it gets 20.
    // Starting from the recorded order keeps the shift from adding up over frames.
    const int lower = static_cast<int>(t->localPosition().y * 10);  // cut towards zero
    for (x = 0; x < static_cast<int>(Obiekty.size()); ++x)
        if (sky::SpriteRenderer* s = Obiekty[static_cast<size_t>(x)].get())
            s->sortingOrder = OryginalLayer[static_cast<size_t>(x)] - lower;
}

SKY_COMPONENT(myOrderLayer) {}
