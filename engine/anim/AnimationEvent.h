// Animation events: moments of a clip that call a method by name on the animated object, with an
// optional int, float or string argument. Content gives them as
//   {"time": 0.4, "function": "MinaUsta", "int": 2}     (or "float": 1.5, or "string": "x", or none)
// with the time in seconds from the clip's start.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Register.h"
#include "engine/core/Value.h"

namespace sky {

struct AnimationEvent {
    float time = 0;
    std::string function;
    Value argument;
};

template <>
struct FieldCodec<AnimationEvent> {
    static detail::Setter<AnimationEvent> compile(const nlohmann::json& j, LoadContext& ctx);
};

namespace detail {

// Which events a clip of `length` seconds passes when its time moves from `from` to `to` (seconds,
// unwrapped: a looping clip counts on past its length). Events in [from, to) fire; a clip that does not
// loop stops at its end, where events at the end fire once as the clip reaches it.
void collectEvents(const std::vector<AnimationEvent>& events, float length, bool loop, double from, double to,
                   std::vector<const AnimationEvent*>& out);

// Sends one event to `object` as a message; warns once per function that no component receives.
void sendAnimationEvent(const AnimationEvent& e, SceneObject& object);

// Sends each event in turn; stops early when `stillValid` turns false (a handler changed the state or
// switched the object off).
template <class F>
void fireEvents(const std::vector<const AnimationEvent*>& events, SceneObject& object, F stillValid) {
    for (const AnimationEvent* e : events) {
        if (!stillValid()) return;
        sendAnimationEvent(*e, object);
    }
}

}  // namespace detail
}  // namespace sky
