/*
 * Maps type names to TypeInfo objects and fills in a type's details on its first lookup. add()
 * only stores a pointer; find() and all() run the pending registration before handing the info
 * out. Members are then found by a linear search through the type's own vectors.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace sky {

namespace {
std::map<std::string, TypeInfo*, std::less<>>& registry() {
    // Built on first use, so add() also works while other source files are still initialising
    // their statics.
    static std::map<std::string, TypeInfo*, std::less<>> r;
    return r;
}

template <class V>
auto* findNamed(V& v, std::string_view n) {
    for (auto& x : v)
        if (x.name == n) return &x;
    return static_cast<decltype(&v[0])>(nullptr);
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const {
    return findNamed(fields, n);
}
const MethodInfo* TypeInfo::method(std::string_view n) const {
    return findNamed(methods, n);
}
const PropertyInfo* TypeInfo::property(std::string_view n) const {
    return findNamed(properties, n);
}

void TypeInfo::ensureRegistered() const {
    if (registered || !registerFn) return;
    // Set before the call, so a registration that looks up its own type returns at once instead of
    // recursing.
    registered = true;
    registerFn(const_cast<TypeInfo&>(*this));
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    if (it == r.end()) return nullptr;
    it->second->ensureRegistered();
    return it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : registry()) {
        info->ensureRegistered();
        out.push_back(info);
    }
    return out;
}

void TypeRegistry::add(TypeInfo& info) {
    // The map does not own the info, and a second type of the same name replaces the first.
    registry()[info.name] = &info;
}

namespace detail {
std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}
}  // namespace detail

}  // namespace sky
