/*
 * Takes a destroyed boat off its pool's Ludki list, clearing empty references there too.
 */
#include "enemies/Ludka.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "run/Woda.h"

void Ludka::onDestroy() {
    if (Woda* pool = WodaSkr.get())
        std::erase_if(pool->Ludki,
                      [this](const sky::Ref<sky::Transform>& t) { return !t || t.get() == &transform(); });
}

SKY_COMPONENT(Ludka) {}
