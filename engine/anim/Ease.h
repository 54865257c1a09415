// Easing curves for tweens: the usual in / out / in-out families, plus punch (a swing that decays back
// to the start) and spring (settles on the end with a small overshoot).
#pragma once

#include <optional>
#include <string_view>

namespace sky {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Punch,
    Spring,
};

// The eased progress for `t` in 0..1 (clamped). Every curve gives 0 at 0 and 1 at 1, except Punch,
// which gives 0 at both ends: a punch tween swings towards its target and comes back.
float ease(Ease e, float t);

// "OutQuad", "easeOutQuad" or "EaseOutQuad" (any case); nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace sky
