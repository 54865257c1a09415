// Small helpers that scenes and templates put on objects to move, turn, steady, animate or vary
// them. Nothing in the code looks them up: the engine runs them from their object's callbacks, and
// animation events call AnimationActions by name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Register.h"

namespace sky {
class Animation;
class Rigidbody;
class SpriteAnimator;
}  // namespace sky

// Moves its object to its own left at Speed units a second.
class move : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    float Speed = 20;
    void onStart() override;
    void onFrame() override;
};

// Turns its object about its depth axis at 100 degrees a second, in physics steps.
class Rot : public sky::Component {
public:
    void onPhysicsStep() override;
};

// Turns its object about its depth axis at Speed degrees a second.
class RotNew : public sky::Component {
public:
    float Speed = 1;
    void onFrame() override;
};

// Keeps its object upright whatever its parents do.
class StopRot : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    void onStart() override;
    void onFrame() override;
};

// Holds its body's horizontal speed at 200, leaving the vertical one.
class velSkasuj : public sky::Component {
public:
    void onPhysicsStep() override;
};

// Starts its animation's default clip after a short random wait, so that copies do not move in step.
class AnimRamd : public sky::Component {
public:
    sky::Ref<sky::Animation> Anim;
    void onStart() override;

private:
    sky::Routine start();
};

// Plays the clip "w" of its animation whenever it is enabled.
class AnimStart : public sky::Component {
public:
    sky::Ref<sky::Animation> Anim;
    void onEnable() override;
};

// Plays its sprite animator's current clip from the start whenever it is enabled.
class PlayAnim : public sky::Component {
public:
    sky::Ref<sky::SpriteAnimator> Anim;
    void onEnable() override;
};

// A one-shot effect: enabled, it plays its animation from the start and Czas seconds later switches
// its own object off. Disabled before then, the switch-off is cancelled, so a reuse gets its full time.
class OnEnablPlay : public sky::Component {
public:
    sky::Ref<sky::Animation> Anim;
    float Czas = 0.5f;
    void onEnable() override;
    void onDisable() override;
    void switchOff();
};

// Shows one of its objects, drawn anew each time it is enabled.
class Losowanie : public sky::Component {
public:
    std::vector<sky::Ref<sky::SceneObject>> Obiekty;
    void onEnable() override;
};

// One named action an animation can fire: its event's handlers in code, and in content a method sent
// by name to an object.
struct AnimationAction {
    using ActionEvent = sky::Event<>;
    std::string name;
    ActionEvent actionEvent;
    sky::Ref<sky::SceneObject> target;  // the object whose components hear `method`
    std::string method;

    // Whether anything listens: a handler in code or a method in content.
    bool hasEvent() const { return !actionEvent.empty() || (target && !method.empty()); }
    void InvokeAnimationAction();
};

template <>
struct sky::FieldCodec<AnimationAction> {
    static sky::detail::Setter<AnimationAction> compile(const nlohmann::json& j, sky::LoadContext& ctx);
};

// The actions an animation's events call by name.
class AnimationActions : public sky::Component {
public:
    std::vector<AnimationAction> events;
    // Fires, in order, every entry named `name` that has something listening.
    void InvokeAnimationAction(std::string name);
};
