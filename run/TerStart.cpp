/*
 * Publishes the most recently created marker as TerStart::instance for other code.
 */
#include "run/TerStart.h"

#include "engine/core/Register.h"

sky::Ref<TerStart> TerStart::instance;

void TerStart::onCreate() {
    instance = this;
}

SKY_COMPONENT(TerStart) {
    t.field("Ksiezniczka", &TerStart::Ksiezniczka);
}
