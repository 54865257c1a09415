/*
 * Most of these components are one callback acting on their own object or on a referenced
 * animation, and they skip the work when that reference is empty. Turning goes through the shared
 * turn helper, scaled by the time step so the rate does not depend on the step length.
 * AnimationActions is the larger part: its codec reads actions from JSON, and a call by name then
 * fires the matching entries.
 */
#include "run/SceneHelpers.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The turn is multiplied on the right, so it is about the object's own z axis, after any tilt it
// already has.
void turn(sky::Transform& t, float degrees) {
    t.setLocalRotation(t.localRotation() * sky::Quat::angleAxis(degrees, {0, 0, 1}));
}

}  // namespace

void move::onStart() {
    trans = &transform();
}

void move::onFrame() {
    // The local rotation turns the step, so "left" follows the object's heading within its parent.
    // At Speed 20 a frame of 0.05 s moves it 1 unit.
    if (sky::Transform* t = trans.get())
        t->setLocalPosition(t->localPosition() +
                            t->localRotation() * sky::Vec3{-Speed * sky::Time::deltaTime(), 0, 0});
}

void Rot::onPhysicsStep() {
    turn(transform(), 100 * sky::Time::deltaTime());
}

void RotNew::onFrame() {
    turn(transform(), Speed * sky::Time::deltaTime());
}

void StopRot::onStart() {
    trans = &transform();
}

void StopRot::onFrame() {
    // Sets the world rotation, which cancels the parents' turns; it is repeated each frame because
    // they may turn again.
    if (sky::Transform* t = trans.get()) t->setRotation(sky::Quat::identity());
}

void velSkasuj::onPhysicsStep() {
    if (sky::Rigidbody* body = object().getComponent<sky::Rigidbody>())
        body->setVelocity({200, body->velocity().y});
}

void AnimRamd::onStart() {
    startRoutine(start());
}

sky::Routine AnimRamd::start() {
    co_await sky::Wait{sky::Random::range(0.01f, 1.23f)};
    // The reference is read after the wait, so an animation that went away meanwhile is skipped.
    if (sky::Animation* a = Anim.get()) {
        a->rewind();
        a->play();
    }
}

void AnimStart::onEnable() {
    if (sky::Animation* a = Anim.get()) a->play("w");
}

void PlayAnim::onEnable() {
    if (sky::SpriteAnimator* a = Anim.get()) a->play(0.0f);
}

void OnEnablPlay::onEnable() {
    if (sky::Animation* a = Anim.get()) {
        a->rewind();
        a->play();
    }
    invoke("switchOff", Czas);
}

void OnEnablPlay::onDisable() {
    // Has to use the same name as the invoke in onEnable, or the pending call would not be found.
    cancelInvoke("switchOff");
}

void OnEnablPlay::switchOff() {
    object().setActive(false);
}

void Losowanie::onEnable() {
    if (Obiekty.empty()) return;
    // The draw has to leave out the upper bound: 3 objects need 0, 1 or 2, as a 3 would match no
    // entry and hide them all.
    const int chosen = sky::Random::range(0, static_cast<int>(Obiekty.size()));
    // Visits the whole list so that the object shown last time is switched off. An object listed
    // twice takes the state of its later entry.
    for (size_t i = 0; i < Obiekty.size(); ++i)
        if (sky::SceneObject* o = Obiekty[i].get()) o->setActive(static_cast<int>(i) == chosen);
}

void AnimationAction::InvokeAnimationAction() {
    actionEvent.raise();
    if (sky::SceneObject* o = target.get(); o && !method.empty()) o->sendMessage(method);
}

// Works in two stages: the JSON is checked here once, and the returned setter then fills an
// AnimationAction. An unknown key rejects the whole action with an error and a null setter.
sky::detail::Setter<AnimationAction> sky::FieldCodec<AnimationAction>::compile(const nlohmann::json& j,
                                                                               sky::LoadContext& ctx) {
    if (!j.is_object()) return ctx.error("expected an action {\"name\", \"target\", \"method\"}"), nullptr;
    sky::detail::Setter<std::string> name, method;
    sky::detail::Setter<sky::Ref<sky::SceneObject>> target;
    for (auto it = j.begin(); it != j.end(); ++it) {
        sky::LoadContext::Scope s(ctx, it.key());
        if (it.key() == "name")
            name = FieldCodec<std::string>::compile(*it, ctx);
        else if (it.key() == "method")
            method = FieldCodec<std::string>::compile(*it, ctx);
        else if (it.key() == "target")
            target = FieldCodec<sky::Ref<sky::SceneObject>>::compile(*it, ctx);
        else
            return ctx.error("an action has a \"name\", a \"target\" object and a \"method\""), nullptr;
    }
    // A key absent from the JSON leaves its setter empty, and that member keeps the value it had.
    return [name, method, target](AnimationAction& a, sky::InstanceContext& ic) {
        if (name) name(a.name, ic);
        if (method) method(a.method, ic);
        if (target) target(a.target, ic);
    };
}

// The name is a copy, so the comparison does not depend on the caller's string while handlers run.
void AnimationActions::InvokeAnimationAction(std::string name) {
    // Handlers may change the list while it fires: walk it by index, as it stands at each step.
    for (size_t i = 0; i < events.size(); ++i) {
        AnimationAction& entry = events[i];
        if (entry.name == name && entry.hasEvent()) entry.InvokeAnimationAction();
    }
}

SKY_COMPONENT(move) {
    t.field("Speed", &move::Speed);
}
SKY_COMPONENT(Rot) {}
SKY_COMPONENT(RotNew) {
    t.field("Speed", &RotNew::Speed);
}
SKY_COMPONENT(StopRot) {}
SKY_COMPONENT(velSkasuj) {}
SKY_COMPONENT(AnimRamd) {
    t.field("Anim", &AnimRamd::Anim);
}
SKY_COMPONENT(AnimStart) {
    t.field("Anim", &AnimStart::Anim);
}
SKY_COMPONENT(PlayAnim) {
    t.field("Anim", &PlayAnim::Anim);
}
SKY_COMPONENT(OnEnablPlay) {
    t.field("Anim", &OnEnablPlay::Anim)
        .field("Czas", &OnEnablPlay::Czas)
        .method("switchOff", &OnEnablPlay::switchOff);
}
SKY_COMPONENT(Losowanie) {
    t.field("Obiekty", &Losowanie::Obiekty);
}
SKY_COMPONENT(AnimationActions) {
    t.field("events", &AnimationActions::events)
        .method("InvokeAnimationAction", &AnimationActions::InvokeAnimationAction);
}
