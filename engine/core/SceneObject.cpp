#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sky {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->object_ = this;
    t->type_ = &typeInfoOf<Transform>();
    t->life_ = Component::Life::Dormant;  // a transform has no creation or start of its own
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void SceneObject::setLayer(int layer) {
    layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (destroyQueued_ && active) return;  // an object on its way out does not wake up again
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
    updateHierarchyActive(parentActive);
}

void SceneObject::updateHierarchyActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !(destroyQueued_ && !activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyQueued_) continue;
            if (c->life_ == Component::Life::New) {
                c->life_ = Component::Life::Created;
                c->onCreate();
            }
            if (c->enabled_ && !c->live() && activeInHierarchy_) engine_.goLive(*c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->live()) engine_.goDormant(*c);
            engine_.scheduler().stopAll(*c);
        }
    }
    // Children follow with the state this object has now (a callback may have changed it again).
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateHierarchyActive(activeInHierarchy_);
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.factory) {
        logError("cannot add component ", type.name, " to ", path(), ": the type has no factory");
        return nullptr;
    }
    auto made = type.factory();
    Component* c = made.get();
    c->object_ = this;
    c->type_ = &type;
    components_.push_back(std::move(made));
    if (activeInHierarchy_) {
        c->life_ = Component::Life::Created;
        c->onCreate();
        if (c->enabled_ && !c->live() && activeInHierarchy_) engine_.goLive(*c);
    }
    return c;
}

Component* SceneObject::addComponent(std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::find(typeName);
    if (!t) {
        logError("unknown component type ", typeName, " for ", path());
        return nullptr;
    }
    return addComponent(*t);
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::find(typeName);
    if (!t) return nullptr;
    for (auto& c : components_)
        if (t->isInstance(*c)) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name_ == step) {
                next = ch.get();
                break;
            }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::sendMessage(std::string_view method, const Value& arg) const {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (const MethodInfo* m = c->type_->method(method)) m->call(*c, arg);
    }
}

void SceneObject::broadcastMessage(std::string_view method, const Value& arg) const {
    if (!activeInHierarchy_) return;
    sendMessage(method, arg);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->broadcastMessage(method, arg);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace sky
