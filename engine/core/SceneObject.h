// A scene object: a named node of a scene with a tag, a physics/camera layer (0-31), an own active
// flag, a transform, children and components. Scene objects are made by the engine (scene loads,
// instantiate, Engine::createObject) and removed with destroy(); they are never deleted by hand.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace sky {

class Component;
class Transform;
class Scene;
class Engine;
struct TypeInfo;
struct ObjectDesc;

template <class T>
const TypeInfo& typeInfoOf();

class SceneObject final : public Tracked {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs onCreate (first time) and onEnable down the subtree; deactivating runs onDisable
    // and stops the routines of every component in the subtree.
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // The child with this name (first match), inactive ones included; a "/" path goes deeper.
    SceneObject* findChild(std::string_view path) const;

    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(typeInfoOf<T>()));
    }
    // Adds a component of a registered type; its onCreate/onEnable run now if the object is active.
    Component* addComponent(const TypeInfo& type);
    Component* addComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Calls `method` on every component of this object that has it; an inactive object gets nothing.
    void sendMessage(std::string_view method, const Value& arg = {}) const;
    // The same on this object and every active descendant.
    void broadcastMessage(std::string_view method, const Value& arg = {}) const;

    // Destroy has been asked for; the object goes at the end of the frame.
    bool destroying() const { return destroyQueued_; }
    // The content description this object was built from, if any (used to instantiate a copy).
    const ObjectDesc* origin() const { return origin_; }
    // "Root/Child/Name", for log lines.
    std::string path() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class ContentBuilderAccess;
    SceneObject(Engine& engine, std::string name);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    void updateHierarchyActive(bool parentActive);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    const ObjectDesc* origin_ = nullptr;
};

}  // namespace sky
