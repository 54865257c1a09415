// Tweens: values that move from where they are to a target over a time, along an easing curve.
//
// A tween drives a transform (position, local position, scale, local rotation, shake, punch), a
// property reached by name through the type registry (float, int, colour or vector: "SlowMo",
// "opacity", "KolorAlfa", "CoinCount"), or a plain value handed to an update callback. Tweens advance
// in frame step 4, after the per-frame callbacks, routines and delayed calls.
//
// Life cycle of one tween: made (it takes the default ease and starts from the target's current value)
// -> waiting out its delay -> running (it first advances on the frame after it was made) -> complete
// (end value written, completion callback run once) or killed (by handle, by target, or because its
// target was destroyed; a killed tween runs no callback). Infinite loops never complete.
//
// Clocks: a tween counts scaled game time unless it is set to real time; only a real-time tween moves
// while the time scale is 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace sky {

class Component;
class SceneObject;
class Transform;

namespace detail {
struct TweenRecord;
}

enum class LoopType {
    Restart,   // every loop runs from the start value again
    PingPong,  // every other loop runs backwards
};

// Names one tween. Copies name the same tween; a handle outlives its tween (it then reads as dead), and
// killing a dead tween, or killing twice, does nothing. The setters return the handle for chaining and
// are ignored on a dead tween.
class TweenHandle {
public:
    TweenHandle() = default;

    // Running or still waiting out its delay.
    bool alive() const;
    explicit operator bool() const { return alive(); }
    // Ran to its end (and its completion callback was called).
    bool completed() const;
    // Stops the tween where it is; its completion callback is not called.
    void kill();
    // Jumps to the end value and completes now (callback included); nothing if it is dead.
    void complete();

    TweenHandle& ease(Ease e);
    TweenHandle& delay(float seconds);
    // `count` runs in all (-1: for ever).
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    // Count real time instead of scaled game time.
    TweenHandle& realTime(bool real = true);
    // Start from this value instead of the current one.
    TweenHandle& from(const Value& start);
    // With an owner, the callback is skipped once the owner has been destroyed.
    TweenHandle& onComplete(std::function<void()> fn, Component* owner = nullptr);
    // On completion, calls the registered method `method` of `target` (only while it exists).
    TweenHandle& onComplete(Component& target, std::string method, Value arg = {});
    // On completion, sends the message `method` to `target` (every component that has it).
    TweenHandle& onComplete(SceneObject& target, std::string method, Value arg = {});

    // Seconds this tween has run, not counting the delay (loops add up).
    float elapsed() const;
    float duration() const;

    bool operator==(const TweenHandle& o) const;

private:
    friend class Tweens;
    friend class TweenModule;
    explicit TweenHandle(std::shared_ptr<detail::TweenRecord> r) : rec_(std::move(r)) {}
    std::shared_ptr<detail::TweenRecord> live() const;
    std::shared_ptr<detail::TweenRecord> rec_;
};

// Making and killing tweens. Every function needs a running engine.
class Tweens {
public:
    // The ease every new tween takes; the game sets it before each tween it makes.
    static Ease defaultEase;

    // Transform tweens; targets in world units and degrees.
    static TweenHandle move(Transform& t, Vec3 to, float duration);
    static TweenHandle moveLocal(Transform& t, Vec3 to, float duration);
    static TweenHandle scale(Transform& t, Vec3 to, float duration);
    // Local Euler angles, each blended from the current angle to the given one.
    static TweenHandle rotateLocal(Transform& t, Vec3 eulerTo, float duration);
    // Jitters the local position (or local Euler angles) by up to `strength` on each axis, dying away
    // over the duration; it ends where it started.
    static TweenHandle shakePosition(Transform& t, Vec3 strength, float duration);
    static TweenHandle shakeRotation(Transform& t, Vec3 strength, float duration);
    // Swings the local position, scale or rotation by `amount` and back, with the punch ease.
    static TweenHandle punchPosition(Transform& t, Vec3 amount, float duration);
    static TweenHandle punchScale(Transform& t, Vec3 amount, float duration);
    static TweenHandle punchRotation(Transform& t, Vec3 amount, float duration);

    // A property of `target` by name (float, int, colour or vector, judged from its current value); a
    // missing property gives a dead handle and a log line. An int property gets whole values.
    static TweenHandle property(Component& target, std::string_view name, const Value& to, float duration);
    // The same on the first component of `target` that has the property.
    static TweenHandle property(SceneObject& target, std::string_view name, const Value& to, float duration);

    // A float from `from` to `to`, handed to `update` every frame it moves. With an owner, the tween
    // dies with it.
    static TweenHandle value(float from, float to, float duration, std::function<void(float)> update,
                             Component* owner = nullptr);

    // Kill every tween whose target is `c`, or a component of `o`, or of `o` and its descendants.
    // `includeInactive` false skips descendants that are not active in the hierarchy.
    static int killTweensOf(const Component& c);
    static int killAll(const SceneObject& o);
    static int killTree(const SceneObject& o, bool includeInactive = true);
    static int killEverything();

    // Live tweens (running or waiting), all or of one object.
    static int count();
    static int countOf(const SceneObject& o);
};

}  // namespace sky
