/*
 * Turns a tween's linear progress into eased progress, and curve names into Ease values and back.
 * ease() clamps its input, fixes the end points itself and passes the rest to a tweeny curve or to
 * one of the two curves written here. The name functions share one table whose positions are the
 * enum's values, so the table and the enum in Ease.h must keep the same order. No state is kept
 * between calls.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace sky {

namespace {
using te = tweeny::easing;

template <class E>
float run(const E& e, float t) {
    // Running from 0 to 1 makes the result plain progress; the back and elastic curves leave that
    // range on the way.
    return e.run(t, 0.0f, 1.0f);
}

// Decaying swing: rises towards the target, overshoots back and forth and dies out at the start.
float punch(float t) {
    // At t = 1 the formula still leaves a small remainder (about 0.0008), so both ends are set to
    // 0 outright.
    if (t <= 0 || t >= 1) return 0;
    constexpr float period = 0.3f;
    // At t = 0.075, a quarter period in, this gives about 0.59; at t = 0.225 about -0.21, on the
    // far side of the start.
    return std::pow(2.0f, -10.0f * t) * std::sin(t * 2 * kPi / period);
}

// Reaches the end quickly, overshoots once or twice and settles.
float spring(float t) {
    const float u = 1 - t;
    // At t = 0.4 the cosine is -1 and u is 0.6, so the result is 1 + 0.216 = 1.216, past the end;
    // at t = 0.8 it is 0.992.
    return 1 - u * u * u * std::cos(2.5f * kPi * t);
}

// Indexed by the enum's value. The size follows Spring, so a curve added after Spring needs the
// size changed as well.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Spring) + 1> kNames = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce", "Punch",     "Spring",
};

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

float ease(Ease e, float t) {
    t = math::clamp01(t);
    // Punch goes first because its value at 1 is 0, which the end point check below would turn
    // into 1.
    if (e == Ease::Punch) return punch(t);
    // The library's curves are close to but not always exactly on the end points (expo, elastic).
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return run(te::quadraticIn, t);
        case Ease::OutQuad:
            return run(te::quadraticOut, t);
        case Ease::InOutQuad:
            return run(te::quadraticInOut, t);
        case Ease::InCubic:
            return run(te::cubicIn, t);
        case Ease::OutCubic:
            return run(te::cubicOut, t);
        case Ease::InOutCubic:
            return run(te::cubicInOut, t);
        case Ease::InQuart:
            return run(te::quarticIn, t);
        case Ease::OutQuart:
            return run(te::quarticOut, t);
        case Ease::InOutQuart:
            return run(te::quarticInOut, t);
        case Ease::InQuint:
            return run(te::quinticIn, t);
        case Ease::OutQuint:
            return run(te::quinticOut, t);
        case Ease::InOutQuint:
            return run(te::quinticInOut, t);
        case Ease::InSine:
            return run(te::sinusoidalIn, t);
        case Ease::OutSine:
            return run(te::sinusoidalOut, t);
        case Ease::InOutSine:
            return run(te::sinusoidalInOut, t);
        case Ease::InExpo:
            return run(te::exponentialIn, t);
        case Ease::OutExpo:
            return run(te::exponentialOut, t);
        case Ease::InOutExpo:
            return run(te::exponentialInOut, t);
        case Ease::InCirc:
            return run(te::circularIn, t);
        case Ease::OutCirc:
            return run(te::circularOut, t);
        case Ease::InOutCirc:
            return run(te::circularInOut, t);
        case Ease::InBack:
            return run(te::backIn, t);
        case Ease::OutBack:
            return run(te::backOut, t);
        case Ease::InOutBack:
            return run(te::backInOut, t);
        case Ease::InElastic:
            return run(te::elasticIn, t);
        case Ease::OutElastic:
            return run(te::elasticOut, t);
        case Ease::InOutElastic:
            return run(te::elasticInOut, t);
        case Ease::InBounce:
            return run(te::bounceIn, t);
        case Ease::OutBounce:
            return run(te::bounceOut, t);
        case Ease::InOutBounce:
            return run(te::bounceInOut, t);
        case Ease::Spring:
            return spring(t);
        case Ease::Punch:
            break;
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    std::string n = lower(name);
    // "EaseOutQuad" becomes "outquad" and matches entry 2; "ease" alone leaves an empty string,
    // which matches nothing.
    if (n.rfind("ease", 0) == 0) n.erase(0, 4);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (lower(kNames[i]) == n) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view easeName(Ease e) {
    const auto i = static_cast<size_t>(e);
    // The view points at a string literal, so it stays valid for the whole program.
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace sky
