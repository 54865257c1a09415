/*
 * Loads a state machine from JSON, moves its state times on and switches between its states. Each
 * frame tick calls update, which advances the current state (and, in a fade, the next one), fires
 * due events, ends a finished fade and then looks for a transition. Calls from code and
 * transitions meet in enter and startFade, which both raise serial_; update and advanceState
 * compare it to notice that an event handler changed the state under them. current_ and next_ are
 * indexes into states, so that list must not shrink or be reordered while they are in use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animated.h"
#include "engine/anim/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace sky {

namespace cj = contentjson;

template <>
struct FieldCodec<AnimatorState> {
    static detail::Setter<AnimatorState> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) return ctx.error("expected a state {\"name\", \"length\"}"), nullptr;
        if (!cj::onlyKeys(j, {"name", "length", "speed", "loop", "events"}, ctx)) return nullptr;
        AnimatorState s;
        bool ok = cj::read(j, "name", s.name, ctx) && cj::read(j, "length", s.length, ctx) &&
                  cj::read(j, "speed", s.speed, ctx) && cj::read(j, "loop", s.loop, ctx) &&
                  cj::read(j, "events", s.events, ctx);
        if (!ok) return nullptr;
        if (s.name.empty()) return ctx.error("a state needs a name"), nullptr;
        // normalizedTime and checkTransitions divide by the length; the negated test turns away
        // NaN as well as 0 and negatives.
        if (!(s.length > 0)) return ctx.error("state " + s.name + " needs a length above 0"), nullptr;
        return detail::assign(std::move(s));
    }
};

template <>
struct FieldCodec<AnimatorParameter> {
    static detail::Setter<AnimatorParameter> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) return ctx.error("expected a parameter {\"name\", \"type\"}"), nullptr;
        if (!cj::onlyKeys(j, {"name", "type", "default"}, ctx)) return nullptr;
        AnimatorParameter p;
        std::string type = "bool";
        if (!cj::read(j, "name", p.name, ctx) || !cj::read(j, "type", type, ctx)) return nullptr;
        if (p.name.empty()) return ctx.error("a parameter needs a name"), nullptr;
        if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "int")
            p.type = AnimatorParameterType::Int;
        else if (type == "float")
            p.type = AnimatorParameterType::Float;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            return ctx.error("parameter type must be bool, int, float or trigger"), nullptr;
        if (auto d = j.find("default"); d != j.end()) {
            if (d->is_boolean())
                p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else if (d->is_number())
                p.defaultValue = d->get<float>();
            else
                return ctx.error("a parameter's default is a number or true/false"), nullptr;
        }
        return detail::assign(std::move(p));
    }
};

template <>
struct FieldCodec<AnimatorCondition> {
    static detail::Setter<AnimatorCondition> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) return ctx.error("expected a condition {\"parameter\", \"mode\"}"), nullptr;
        if (!cj::onlyKeys(j, {"parameter", "mode", "threshold"}, ctx)) return nullptr;
        AnimatorCondition c;
        std::string mode = "If";
        if (!cj::read(j, "parameter", c.parameter, ctx) || !cj::read(j, "mode", mode, ctx) ||
            !cj::read(j, "threshold", c.threshold, ctx))
            return nullptr;
        static const std::pair<const char*, AnimatorConditionMode> modes[] = {
            {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
        };
        bool found = false;
        for (auto& [name, m] : modes)
            if (mode == name) {
                c.mode = m;
                found = true;
            }
        if (!found)
            return ctx.error("condition mode must be If, IfNot, Greater, Less, Equals or NotEqual"), nullptr;
        if (c.parameter.empty()) return ctx.error("a condition needs a parameter"), nullptr;
        return detail::assign(std::move(c));
    }
};

template <>
struct FieldCodec<AnimatorTransition> {
    static detail::Setter<AnimatorTransition> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) return ctx.error("expected a transition {\"from\", \"to\"}"), nullptr;
        if (!cj::onlyKeys(j, {"from", "to", "conditions", "exitTime", "duration", "offset"}, ctx))
            return nullptr;
        AnimatorTransition t;
        bool ok = cj::read(j, "from", t.from, ctx) && cj::read(j, "to", t.to, ctx) &&
                  cj::read(j, "conditions", t.conditions, ctx) && cj::read(j, "exitTime", t.exitTime, ctx) &&
                  cj::read(j, "duration", t.duration, ctx) && cj::read(j, "offset", t.offset, ctx);
        if (!ok) return nullptr;
        if (t.to.empty()) return ctx.error("a transition needs a target state \"to\""), nullptr;
        // Without conditions only the exit time holds the transition back: conditionsHold is true
        // for an empty list, so it would otherwise be taken at the first check.
        t.hasExitTime = j.contains("exitTime") || t.conditions.empty();
        return detail::assign(std::move(t));
    }
};

// ---- lifetime ----

namespace {
void tick(Component& c) {
    auto& a = static_cast<Animator&>(c);
    a.update(a.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}
}  // namespace

void Animator::onEnable() {
    detail::addAnimated(*this, &tick);
    // A setter called before the first enable has already sized the values; testing the size keeps
    // what it wrote.
    if (values_.size() != parameters.size()) resetParameters();
    if (current_ < 0 && !states.empty()) {
        int s = defaultState.empty() ? 0 : find(defaultState);
        if (s < 0) {
            logWarning("animator on ", object().path(), " has no default state ", defaultState);
            s = 0;
        }
        enter(s, 0);
    }
}

void Animator::onDisable() {
    detail::removeAnimated(*this);
    current_ = -1;
    next_ = -1;
    // An event loop still running in advanceState stops on this, even if its handler disables the
    // animator and enables it again at once.
    ++serial_;
    resetParameters();
}

void Animator::resetParameters() {
    values_.resize(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) values_[i] = parameters[i].defaultValue;
}

// ---- states ----

int Animator::find(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// A time of 1.5 in a state of length 2 starts 3 seconds in, the middle of its second loop;
// negative times start at 0. Clearing next_ drops a fade in progress.
void Animator::enter(int state, float normalizedTime) {
    current_ = state;
    time_ = static_cast<double>(std::max(0.0f, normalizedTime)) * states[state].length;
    next_ = -1;
    ++serial_;
}

// With no state to leave, or a duration that is zero, negative or NaN, the state is entered at
// once. A fade begun during another replaces its target and starts the fade clock over, while the
// state being left stays current.
void Animator::startFade(int state, float seconds, float normalizedOffset) {
    if (current_ < 0 || !(seconds > 0)) return enter(state, normalizedOffset);
    next_ = state;
    nextTime_ = static_cast<double>(std::max(0.0f, normalizedOffset)) * states[state].length;
    fadeLength_ = seconds;
    fadeDone_ = 0;
    ++serial_;
}

void Animator::play(std::string_view state, int, float normalizedTime) {
    const int s = find(state);
    if (s < 0) {
        logWarning("animator on ", object().path(), " has no state ", state);
        return;
    }
    if (normalizedTime == kKeepTime) {
        // The time is kept only outside a fade; during one, playing the state being left enters it
        // again at 0 and ends the fade.
        if (current_ == s && next_ < 0) return;
        normalizedTime = 0;
    }
    enter(s, normalizedTime);
}

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
    const int s = find(state);
    if (s < 0) {
        logWarning("animator on ", object().path(), " has no state ", state);
        return;
    }
    // A duration of 0.25 out of a state of length 2 fades for 0.5 seconds.
    const float from = current_ >= 0 ? states[current_].length : states[s].length;
    crossFadeInFixedTime(state, normalizedDuration * from, layer, normalizedOffset);
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int, float normalizedOffset) {
    const int s = find(state);
    if (s < 0) {
        logWarning("animator on ", object().path(), " has no state ", state);
        return;
    }
    // Repeated calls with the same state would otherwise keep setting fadeDone_ back to 0 and hold
    // the fade open.
    if (next_ == s) return;
    startFade(s, seconds, normalizedOffset);
}

std::string_view Animator::currentStateName() const {
    return current_ >= 0 ? std::string_view(states[current_].name) : std::string_view();
}

std::string_view Animator::nextStateName() const {
    return next_ >= 0 ? std::string_view(states[next_].name) : std::string_view();
}

float Animator::currentStateLength() const {
    return current_ >= 0 ? states[current_].length : 0.0f;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    return static_cast<float>(time_ / states[current_].length);
}

// ---- parameters ----

int Animator::param(std::string_view name, AnimatorParameterType type) const {
    // A name matches only together with its type, so setBool does not reach a trigger.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name && parameters[i].type == type) return static_cast<int>(i);
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        static const char* kinds[] = {"bool", "int", "float", "trigger"};
        logWarning("animator on ", object().path(), " has no ", kinds[static_cast<int>(type)], " parameter ",
                   name);
    }
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    // Sizing the values sets them all to their defaults, so it has to come before the write.
    if (values_.size() != parameters.size()) resetParameters();
    if (int i = param(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
// The getters are const and do not size the values: before the first enable or setter call this
// gives false, whatever the default is.
bool Animator::getBool(std::string_view name) const {
    int i = param(name, AnimatorParameterType::Bool);
    return i >= 0 && i < static_cast<int>(values_.size()) && values_[i] != 0;
}
void Animator::setInteger(std::string_view name, int value) {
    if (values_.size() != parameters.size()) resetParameters();
    if (int i = param(name, AnimatorParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
    int i = param(name, AnimatorParameterType::Int);
    return i >= 0 && i < static_cast<int>(values_.size()) ? static_cast<int>(values_[i]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (values_.size() != parameters.size()) resetParameters();
    if (int i = param(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = param(name, AnimatorParameterType::Float);
    return i >= 0 && i < static_cast<int>(values_.size()) ? values_[i] : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
    if (values_.size() != parameters.size()) resetParameters();
    if (int i = param(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (values_.size() != parameters.size()) resetParameters();
    if (int i = param(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0;
}

// ---- running ----

void Animator::advanceState(int state, double& time, double dt, bool fire) {
    const AnimatorState& s = states[state];
    const double from = time;
    // The time is neither wrapped nor stopped at the length, so it can reach exit times above 1.
    // It moves on before the events fire, so a handler that enters another state has the last word
    // on it.
    time += dt;
    if (!fire || dt <= 0) return;
    // The pointers refer into states, so handlers must not change its events or its size while
    // they are sent.
    std::vector<const AnimationEvent*> due;
    detail::collectEvents(s.events, s.length, s.loop, from, time, due);
    // A handler that plays another state raises serial_, and the rest of this step's events are
    // dropped. With events at 0.2 and 0.3 passed in one step, such a call from the first keeps the
    // second from firing.
    const uint64_t serial = serial_;
    detail::fireEvents(due, object(), [&] { return serial_ == serial && isActiveAndEnabled(); });
}

void Animator::update(float seconds) {
    if (current_ < 0) return;
    const double dt = static_cast<double>(seconds) * speed;
    const uint64_t serial = serial_;
    if (next_ >= 0) {
        advanceState(current_, time_, dt * states[current_].speed, false);
        advanceState(next_, nextTime_, dt * states[next_].speed, true);
        if (serial_ != serial) return;
        // The absolute value lets a fade finish under a negative speed; at speed 0 it stands
        // still. The states' own speeds do not count here, so they do not stretch or shorten the
        // fade.
        fadeDone_ += std::abs(dt);
        // Float frame times can add up slightly short: three steps of 0.1 make 0.3000000045
        // against a fade of 0.3000000119, and without the margin the fade would take a fourth
        // frame.
        if (fadeDone_ + 1e-6 >= fadeLength_) {
            current_ = next_;
            // The new state goes on from the time it reached in the fade, so events it fired there
            // do not fire again.
            time_ = nextTime_;
            next_ = -1;
            ++serial_;
        }
    } else {
        advanceState(current_, time_, dt * states[current_].speed, true);
        if (serial_ != serial) return;
    }
    checkTransitions();
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = -1;
        for (size_t k = 0; k < parameters.size(); ++k)
            if (parameters[k].name == c.parameter) i = static_cast<int>(k);
        // An unknown parameter fails the condition in every mode, IfNot included, and nothing is
        // logged.
        if (i < 0 || i >= static_cast<int>(values_.size())) return false;
        const float v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (size_t k = 0; k < parameters.size(); ++k)
            if (parameters[k].name == c.parameter && parameters[k].type == AnimatorParameterType::Trigger)
                values_[k] = 0;
}

void Animator::checkTransitions() {
    // No transition is considered during a fade, so triggers set meanwhile wait until it ends.
    if (current_ < 0 || next_ >= 0 || transitions.empty()) return;
    const AnimatorState& cur = states[current_];
    const double nt = time_ / cur.length;
    // List order is priority: the first transition that passes is taken, at most one per call.
    for (const AnimatorTransition& t : transitions) {
        const bool any = t.from == "Any";
        if (!any && t.from != cur.name) continue;
        // Otherwise a bool held true would enter the same state again at each check.
        if (any && t.to == cur.name) continue;
        const int target = find(t.to);
        if (target < 0) continue;
        if (t.hasExitTime) {
            // In a loop, an exit time below 1 is compared with the fraction of the round: 0.75
            // passes at a time of 2.8, whose fraction is 0.8. An exit time of 1.5 is compared with
            // the whole time and passes from the middle of the second loop on.
            const bool reached =
                cur.loop && t.exitTime < 1 ? nt - std::floor(nt) >= t.exitTime : nt >= t.exitTime;
            if (!reached) continue;
        }
        if (!conditionsHold(t)) continue;
        // Triggers are cleared only for the transition that is taken; one that fails leaves them
        // set for those after it.
        consumeTriggers(t);
        // The fraction becomes seconds: 0.1 of a state of length 0.5 gives 0.05. A duration of 0,
        // the default, makes startFade switch at once.
        startFade(target, t.duration * cur.length, t.offset);
        return;
    }
}

SKY_COMPONENT(Animator) {
    t.field("states", &Animator::states)
        .field("parameters", &Animator::parameters)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .property("speed", &Animator::getSpeed, &Animator::setSpeed);
}

}  // namespace sky
