// The animator: a state machine of named states (clips with a length and animation events), driven by
// play and cross-fade calls from code and by simple transitions on bool, int, float and trigger
// parameters. Everything it knows comes from content:
//
//   {"type": "Animator", "defaultState": "Fly",
//    "states": [{"name": "Fly", "length": 0.5, "loop": true},
//               {"name": "Deth1", "length": 1.2, "events": [{"time": 0.3, "function": "Stuk"}]}],
//    "parameters": [{"name": "Nurkuj", "type": "bool"}, {"name": "Jump", "type": "trigger"}],
//    "transitions": [{"from": "Any", "to": "Nurek", "conditions": [{"parameter": "Nurkuj", "mode": "If"}]},
//                    {"from": "Wyskok", "to": "Fly", "exitTime": 1, "duration": 0.1}]}
//
// Time: states advance after the per-frame callbacks (frame step 4) by the scaled frame time (or the
// real one with `unscaledTime`), times `speed` and the state's own speed. The first state is entered
// when the animator is enabled; disabling forgets the state and resets the parameters, so a pooled
// object starts over. Only layer 0 exists; calls naming another layer act on it too.
//
// Cross-fades: the state being left stays current until the fade has run its time, then the new one
// takes over; the new state runs (and fires its events) from the start of the fade, the old one runs
// on silently.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

namespace sky {

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// From a state ("Any": from every state but the target) to another when every condition holds and,
// with an exit time, once the state's normalised time reaches it. A transition without conditions
// waits for its exit time (1 when none is given). `duration` is a fraction of the state being left,
// `offset` the normalised time the target starts at.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    float speed = 1;
    bool unscaledTime = false;

    // Switches to the state at once, at `normalizedTime` (0 = its start, 1 = its end); with no time
    // given, a state already playing keeps its time and another starts from 0. An unknown state is
    // logged and changes nothing.
    void play(std::string_view state, int layer = 0, float normalizedTime = kKeepTime);
    // Fades into the state over `normalizedDuration` of the current state's length, entering it at
    // `normalizedOffset`; cross-fading into the state already faded into does nothing.
    void crossFade(std::string_view state, float normalizedDuration, int layer = 0,
                   float normalizedOffset = 0);
    // The same with the fade in seconds.
    void crossFadeInFixedTime(std::string_view state, float seconds, int layer = 0,
                              float normalizedOffset = 0);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // The current state (the one being left, during a fade); empty before the first state.
    std::string_view currentStateName() const;
    bool isName(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state over its length; 1.5 is halfway through its second loop.
    float normalizedTime() const;
    float currentStateLength() const;
    bool isInTransition() const { return next_ >= 0; }
    std::string_view nextStateName() const;
    bool hasState(std::string_view state) const { return find(state) >= 0; }

    float getSpeed() const { return speed; }
    void setSpeed(float s) { speed = s; }

    // Advances by `seconds` of state time (before `speed`); the animation module calls it each frame.
    void update(float seconds);

    void onEnable() override;
    void onDisable() override;

    static constexpr float kKeepTime = -1e30f;

private:
    int find(std::string_view state) const;
    int param(std::string_view name, AnimatorParameterType type) const;
    void enter(int state, float normalizedTime);
    void startFade(int state, float seconds, float normalizedOffset);
    void resetParameters();
    void checkTransitions();
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    void advanceState(int state, double& time, double dt, bool fire);

    int current_ = -1;
    double time_ = 0;  // seconds into the current state, unwrapped
    int next_ = -1;
    double nextTime_ = 0;
    double fadeLength_ = 0, fadeDone_ = 0;
    std::vector<float> values_;  // one per parameter
    uint64_t serial_ = 0;        // bumped by every state change, so event handlers can change it safely
    mutable std::vector<std::string> warned_;
    std::vector<const AnimationEvent*> scratch_;
};

}  // namespace sky
