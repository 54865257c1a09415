/*
 * Ties a component to its owning object and, through that object, to the engine: enabling ends in
 * goLive or goDormant, routines go to the scheduler, and delayed calls go into a list the engine
 * owns. Those paths start from object_, so they need a component that is already attached. A
 * delayed call holds its target by Ref and is cancelled by clearing that Ref.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeRegistry.h"

namespace sky {

Component::~Component() {
    // The engine may already be gone at this point, so it is looked up with tryCurrent() instead
    // of through object_.
    if (routineCount_ > 0)
        if (auto* e = Engine::tryCurrent()) e->scheduler().stopAll(*this);
}

Transform& Component::transform() const {
    return object_->transform();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : std::string_view("?");
}

bool Component::destroying() const {
    return destroyQueued_ || (object_ && object_->destroying());
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object, or once destroy was asked for, just the flag changes and no live or
    // dormant switch follows.
    if (!object_ || !object_->activeInHierarchy() || destroyQueued_) return;
    Engine& e = object_->engine_;
    if (enabled)
        e.goLive(*this);
    else
        e.goDormant(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) {
        logWarning("routine not started: ", object_ ? object_->path() : std::string("?"), " is inactive");
        return {};
    }
    return object_->engine_.scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (handle.id()) object_->engine_.scheduler().stop(handle.id());
}

void Component::stopAllRoutines() {
    object_->engine_.scheduler().stopAll(*this);
}

void Component::invoke(std::string_view method, float delay) {
    invokeRepeating(method, delay, 0);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    Engine& e = object_->engine_;
    if (!type_ || !type_->method(method)) {
        logWarning("delayed call of unknown method ", method, " on ", object_->path());
        return;
    }
    // The due time is absolute: a delay of 2 at game time 10 gives 12.
    e.delayedCalls_.push_back(
        {Ref<Component>(this), std::string(method), e.time_.time + delay, rate, ++e.delayedCallSerial_});
}

void Component::cancelInvoke(std::string_view method) {
    auto& calls = object_->engine_.delayedCalls_;
    // Entries lose their target but stay in the list, so its size and order do not change here.
    for (auto& c : calls)
        if (c.target.get() == this && c.method == method) c.target.reset();
}

void Component::cancelInvoke() {
    for (auto& c : object_->engine_.delayedCalls_)
        if (c.target.get() == this) c.target.reset();
}

bool Component::isInvoking(std::string_view method) const {
    for (auto& c : object_->engine_.delayedCalls_)
        if (c.target.get() == this && c.method == method) return true;
    return false;
}

void Component::sendMessage(std::string_view method, const Value& arg) const {
    object_->sendMessage(method, arg);
}

}  // namespace sky
