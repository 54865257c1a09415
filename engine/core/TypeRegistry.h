// The type registry: for each component type its name, a factory, the fields content may set, the
// methods callable by name (messages, delayed calls, button clicks, animation events) and the
// properties reachable by name (tweens, panels). Registration lives next to each class, in its .cpp,
// with SKY_COMPONENT (see Register.h); it runs lazily the first time the type is looked up.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Value.h"

namespace sky {

class Component;
class LoadContext;
class InstanceContext;

// Sets one field of a freshly built component from a value decoded when the content was loaded.
using FieldApplier = std::function<void(Component&, InstanceContext&)>;

struct FieldInfo {
    std::string name;
    std::string kind;  // a readable type name, for errors and panels
    // Decodes a content value once; errors are reported through the context.
    std::function<FieldApplier(const nlohmann::json&, LoadContext&)> compile;
    // The current value as JSON, for developer panels.
    std::function<nlohmann::json(const Component&)> show;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Value&)> call;
};

struct PropertyInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set;
};

// Which callbacks a type overrides, so the engine only calls those.
enum CallbackBits : uint32_t {
    kCbFrame = 1u << 0,
    kCbLateFrame = 1u << 1,
    kCbPhysicsStep = 1u << 2,
    kCbGui = 1u << 3,
    kCbFocusPause = 1u << 4,
    kCbStart = 1u << 5,
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::function<bool(const Component&)> isInstance;     // the component is of this type or derived
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<PropertyInfo> properties;
    uint32_t callbacks = 0;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    const PropertyInfo* property(std::string_view n) const;

    // Runs the registration function once, if the type has one.
    void ensureRegistered() const;
    void (*registerFn)(TypeInfo&) = nullptr;
    mutable bool registered = false;
};

class TypeRegistry {
public:
    // The registered type of this name, registration done; nullptr if none.
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();
    static void add(TypeInfo& info);
};

namespace detail {
template <class T>
uint32_t callbackBitsOf();
std::string demangle(const char* name);
}  // namespace detail

// The one TypeInfo of T, registered (if T has a registration) before it is returned.
template <class T>
const TypeInfo& typeInfoOf() {
    static TypeInfo& info = []() -> TypeInfo& {
        static TypeInfo i;
        i.name = detail::demangle(typeid(T).name());
        i.callbacks = detail::callbackBitsOf<T>();
        i.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            i.factory = [] { return std::unique_ptr<Component>(new T()); };
        return i;
    }();
    info.ensureRegistered();
    return info;
}

template <class T>
TypeInfo& mutableTypeInfoOf() {
    return const_cast<TypeInfo&>(typeInfoOf<T>());
}

}  // namespace sky

#include "engine/core/Component.h"

namespace sky::detail {
template <class T>
uint32_t callbackBitsOf() {
    uint32_t bits = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>) bits |= kCbFrame;
        if (!std::is_same_v<decltype(&T::onLateFrame), decltype(&Component::onLateFrame)>)
            bits |= kCbLateFrame;
        if (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
            bits |= kCbPhysicsStep;
        if (!std::is_same_v<decltype(&T::onGui), decltype(&Component::onGui)>) bits |= kCbGui;
        if (!std::is_same_v<decltype(&T::onFocus), decltype(&Component::onFocus)> ||
            !std::is_same_v<decltype(&T::onPause), decltype(&Component::onPause)>)
            bits |= kCbFocusPause;
        if (!std::is_same_v<decltype(&T::onStart), decltype(&Component::onStart)>) bits |= kCbStart;
    }
    return bits;
}
}  // namespace sky::detail
