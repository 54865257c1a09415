// The base of every component: a piece of behaviour or data on a scene object, driven by the
// engine's callbacks.
//
// Callbacks (all optional; override them public, the engine only calls the ones a type overrides):
// - onCreate: once, the first time the object is active in the hierarchy (inside instantiate or the
//   scene load). Other objects of the same file exist and their fields are set; do not rely on their
//   own onCreate having run.
// - onEnable / onDisable: each time the component starts or stops being enabled on an active object.
// - onStart: once, before the first onFrame (or onPhysicsStep); may start a routine.
// - onFrame, onLateFrame: every frame, in the frame's per-frame and late phases.
// - onPhysicsStep: before every physics step (`Time::deltaTime()` then gives the step).
// - onDestroy: when the object (or this component) is destroyed at the end of the frame, after
//   onDisable; only for components that had onCreate.
// - trigger and collision callbacks: after the physics step that found the contact, skipped when the
//   object was destroyed or deactivated meanwhile.
// - onBecameVisible / onBecameInvisible: a renderer of the object entered or left a camera's view.
// - onFocus / onPause: the window gained or lost focus, the application paused or resumed.
// - onSpawned / onDespawned: a pool spawned or despawned the object (also reaches inactive children).
// - onGui: the developer panels' immediate-mode pass (only with --dev and a window).
// A callback must not delete objects itself: it calls destroy(), which takes effect at frame end.
//
// Life cycle (`life()`), one state at a time:
//   New      -> Created    onCreate, the first time its object is active in the hierarchy
//   Created  -> Starting   onEnable, once it is enabled on an active object
//   Starting -> Running    onStart, in the next pass of pending starts (before its first frame)
//   Starting -> Created    onDisable, switched off or deactivated before it started
//   Running  -> Dormant    onDisable
//   Dormant  -> Running    onEnable
//   any      -> Destroyed  at the end of the frame that destroys it: onDisable if it was live, then
//                          onDestroy if it was created; nothing leaves Destroyed.
// It is live (Starting or Running) while it is enabled on an object active in the hierarchy;
// only Running components get the frame, physics-step, late-frame, focus and gui callbacks. A
// transform is born Dormant: it has no creation or start of its own. `enabled()`, the game's own
// switch, and a pending destroy (`destroying()`) are not states: either holds in any of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace sky {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
class Engine;

class Component : public Tracked {
public:
    // Where a component is in its life cycle; see the header comment.
    enum class Life : uint8_t {
        New,        // made; its object has not been active yet, so onCreate has not run
        Created,    // onCreate has run; not live and never started
        Starting,   // live (onEnable has run); onStart runs before its first frame callback
        Running,    // live and started
        Dormant,    // started, and not live since onDisable (switched off or its object inactive)
        Destroyed,  // torn down: onDestroy has run (if it was ever created)
    };

    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    std::string_view typeName() const;

    Life life() const { return life_; }
    // onEnable has run and onDisable has not.
    bool live() const { return life_ == Life::Starting || life_ == Life::Running; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy has been asked for (of this component or its object); it goes at the end of the frame.
    bool destroying() const;

    // Starts a routine owned by this component: it runs at once up to its first wait. Returns an empty
    // handle (and logs) when the object is not active.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed calls of a registered method by name, counted in scaled game time; they keep counting
    // while the object is inactive and are dropped when it is destroyed.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    // Calls the method named `method` on every component of this object that has one.
    void sendMessage(std::string_view method, const Value& arg = {}) const;

    template <class T>
    T* getComponent() const;

    // Callbacks; see the header comment.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onFocus(bool) {}
    virtual void onPause(bool) {}
    virtual void onSpawned() {}
    virtual void onDespawned() {}
    virtual void onGui() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scheduler;
    friend class ContentBuilderAccess;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    // Whether onCreate has run and onDestroy has not.
    bool created() const { return life_ != Life::New && life_ != Life::Destroyed; }

    Life life_ = Life::New;
    bool enabled_ = true;
    bool destroyQueued_ = false;
    int slots_[5] = {-1, -1, -1, -1, -1};  // positions in the engine's callback lists
    int routineCount_ = 0;
};

}  // namespace sky

#include "engine/core/SceneObject.h"

namespace sky {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
}  // namespace sky
