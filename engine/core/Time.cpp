#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sky {

static TimeState& t() {
    return Engine::current().time();
}

float Time::deltaTime() {
    return t().deltaTime;
}
float Time::unscaledDeltaTime() {
    return t().unscaledDeltaTime;
}
double Time::time() {
    return t().time;
}
double Time::unscaledTime() {
    return t().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return t().realtime;
}
float Time::timeScale() {
    return t().timeScale;
}
void Time::setTimeScale(float scale) {
    t().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return t().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float step) {
    t().fixedDeltaTime = std::max(0.0f, step);
}
uint64_t Time::frameCount() {
    return t().frameCount;
}

}  // namespace sky
