#include "run/GradientBackground.h"

#include "engine/core/Register.h"

sky::Ref<GradientBackground> GradientBackground::instance;
sky::Event<int, float> GradientBackground::ZmieniamTlo;

void GradientBackground::ZestawKolorow(int, int) {}

void GradientBackground::onCreate() {
    instance = this;
}

SKY_COMPONENT(GradientBackground) {
    t.field("Plan1_Fill", &GradientBackground::Plan1_Fill);
}
