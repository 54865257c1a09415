/*
 * Turns event JSON into AnimationEvent values, picks the events a time step passes and delivers
 * them as messages. The codec runs at load; at run time a caller gives collectEvents the step's
 * unwrapped start and end times and hands the resulting pointers on, one at a time, to
 * sendAnimationEvent. Those pointers refer into the caller's event list, so it must stay unchanged
 * until they are sent.
 */
#include "engine/anim/AnimationEvent.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sky {

detail::Setter<AnimationEvent> FieldCodec<AnimationEvent>::compile(const nlohmann::json& j,
                                                                   LoadContext& ctx) {
    if (!j.is_object()) return ctx.error("expected an event {\"time\", \"function\"}"), nullptr;
    AnimationEvent e;
    auto time = j.find("time");
    auto fn = j.find("function");
    if (time == j.end() || !time->is_number())
        return ctx.error("an event needs a \"time\" in seconds"), nullptr;
    if (fn == j.end() || !fn->is_string() || fn->get<std::string>().empty())
        return ctx.error("an event needs a \"function\" name"), nullptr;
    e.time = time->get<float>();
    e.function = fn->get<std::string>();
    int args = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "time" || k == "function") continue;
        ++args;
        // An "int" must be a whole number in the JSON, while "float" takes either kind: {"float":
        // 2} loads and {"int": 2.5} is refused.
        if (k == "int" && it->is_number_integer())
            e.argument = Value(it->get<int>());
        else if (k == "float" && it->is_number())
            e.argument = Value(it->get<float>());
        else if (k == "string" && it->is_string())
            e.argument = Value(it->get<std::string>());
        else
            return ctx.error("unknown or mistyped event key \"" + k + "\" (int, float or string)"), nullptr;
    }
    if (args > 1) return ctx.error("an event takes at most one argument"), nullptr;
    return detail::assign(std::move(e));
}

namespace detail {

void collectEvents(const std::vector<AnimationEvent>& events, float length, bool loop, double from, double to,
                   std::vector<const AnimationEvent*>& out) {
    out.clear();
    if (events.empty() || !(to > from) || !(length > 0)) return;
    std::vector<const AnimationEvent*> sorted;
    sorted.reserve(events.size());
    for (auto& e : events) sorted.push_back(&e);
    // Events sharing a time keep their order in the list.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->time < b->time; });

    auto window = [&](double lo, double hi) {
        for (const AnimationEvent* e : sorted) {
            const double t = e->time;
            // An event at or past the length fires as the end is reached. With length 1, a loop
            // stepping from 0.9 to 1.1 fires it in round 0, where hi is 1.1, then an event at 0 in
            // round 1, where hi is 0.1.
            if ((t >= lo && t < hi && t < length) || (t >= length && hi >= length && lo <= length))
                out.push_back(e);
        }
    };
    if (!loop) {
        if (from >= length) return;
        window(std::max(from, 0.0), to);
        return;
    }
    const double first = std::floor(std::max(from, 0.0) / length);
    const double last = std::floor(to / length);
    // A huge step over a tiny clip would fire the same events thousands of times; a few rounds do.
    for (double k = std::max(first, last - 8); k <= last; ++k) {
        const double base = k * length;
        const double lo = std::max(from - base, 0.0);
        const double hi = to - base;
        if (hi > lo) window(lo, hi);
    }
}

void sendAnimationEvent(const AnimationEvent& e, SceneObject& object) {
    bool received = false;
    for (auto& c : object.components())
        if (c->type().method(e.function)) received = true;
    if (!received) {
        // The set is shared by the whole program and keyed by function alone, so a second object
        // without a receiver for the same name stays quiet.
        static std::set<std::string> warned;
        if (warned.insert(e.function).second)
            logWarning("animation event ", e.function, " on ", object.path(), " has no receiver");
        return;
    }
    object.sendMessage(e.function, e.argument);
}

}  // namespace detail
}  // namespace sky
