// Registering a component type, in the style of a class binder. In the type's .cpp:
//
//   SKY_COMPONENT(Kulka) {
//       t.field("Speed", &Kulka::Speed)
//        .field("Rig", &Kulka::Rig)
//        .method("Hurt", &Kulka::Hurt)
//        .property("SlowMo", &Master::getSlowMo, &Master::setSlowMo);
//   }
//
// Fields are decoded from content by FieldCodec<M>; an engine module that adds a resource type adds
// a FieldCodec specialisation next to it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sky {

// Decoding has two stages: compile() checks the JSON once and returns a setter, which can then be
// run on many instances without parsing again. An empty setter means that the value was refused
// and the error reported, so callers must test it before use. The general template has no body, so
// registering a field whose type has no specialisation fails at build time.
template <class M, class Enable = void>
struct FieldCodec;  // static std::function<void(M&, InstanceContext&)> compile(const json&, LoadContext&)

namespace detail {
template <class M>
using Setter = std::function<void(M&, InstanceContext&)>;

// The setter owns the value and copies it into each member, so one setter can serve any number of
// instances.
template <class M>
Setter<M> assign(M value) {
    return [value = std::move(value)](M& m, InstanceContext&) { m = value; };
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Gives a value for display, not one to load back: a reference shows just whether it is set, and
// types without a branch here, such as lists, show as "...".
template <class M>
nlohmann::json showValue(const M& m) {
    if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>)
        return m;
    else if constexpr (std::is_enum_v<M>)
        return static_cast<int>(m);
    else if constexpr (std::is_same_v<M, Vec2>)
        return nlohmann::json::array({m.x, m.y});
    else if constexpr (std::is_same_v<M, Vec3>)
        return nlohmann::json::array({m.x, m.y, m.z});
    else if constexpr (std::is_same_v<M, Color>)
        return nlohmann::json::array({m.r, m.g, m.b, m.a});
    else if constexpr (std::is_same_v<M, TemplateRef>)
        return m.path();
    else if constexpr (IsRef<M>::value)
        return m ? nlohmann::json("(set)") : nlohmann::json(nullptr);
    else
        return "...";
}

bool readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, LoadContext& ctx,
                const char* what);
// A finite number that a float can hold.
bool fitsFloat(double d);

// Whether the whole number `j` fits in I.
template <class I>
bool fitsWhole(const nlohmann::json& j) {
    // Unsigned storage is tested first because a number above the int64 maximum would turn
    // negative in the signed read below. For an 8-bit unsigned type, 300 fails against 255.
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    const auto v = j.get<std::int64_t>();
    // A negative value needs just the lower bound: -1 fails for an unsigned type, whose minimum is
    // 0. The upper bound is compared as unsigned since the uint64 maximum does not fit in int64.
    return v >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
           (v < 0 ||
            static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<I>::max()));
}
}  // namespace detail

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> || std::is_enum_v<M>>> {
    static detail::Setter<M> compile(const nlohmann::json& j, LoadContext& ctx) {
        // bool must come first, as it also counts as an integral type and would otherwise accept
        // numbers. In the returns below, the comma reports the error and then yields an empty
        // setter.
        if constexpr (std::is_same_v<M, bool>) {
            if (!j.is_boolean()) return ctx.error("expected true or false"), nullptr;
            return detail::assign<M>(j.get<bool>());
        } else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) {
            using I = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>,
                                                  std::type_identity<M>>::type;
            // The test is on how the number is stored, so 3.0 is refused although its value is
            // whole.
            if (!j.is_number_integer()) return ctx.error("expected a whole number"), nullptr;
            // For an enum the limits are those of its underlying type; a number that matches no
            // enumerator still passes.
            if (!detail::fitsWhole<I>(j))
                return ctx.error("expected a whole number from " +
                                 std::to_string(std::numeric_limits<I>::min()) + " to " +
                                 std::to_string(std::numeric_limits<I>::max())),
                       nullptr;
            // A uint64 above the signed maximum wraps to negative in long long, and the cast back
            // to M restores it.
            return detail::assign<M>(static_cast<M>(j.get<long long>()));
        } else {
            if (!j.is_number()) return ctx.error("expected a number"), nullptr;
            // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so a float field
            // refuses it and a double field takes it.
            if (!std::isfinite(j.get<double>()) ||
                (std::is_same_v<M, float> && !detail::fitsFloat(j.get<double>())))
                return ctx.error("the number is out of range"), nullptr;
            return detail::assign<M>(static_cast<M>(j.get<double>()));
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static detail::Setter<std::string> compile(const nlohmann::json& j, LoadContext& ctx) {
        // null stands for the empty string and is not an error.
        if (j.is_null()) return detail::assign<std::string>({});
        if (!j.is_string()) return ctx.error("expected a string"), nullptr;
        return detail::assign(j.get<std::string>());
    }
};

template <>
struct FieldCodec<Vec2> {
    static detail::Setter<Vec2> compile(const nlohmann::json& j, LoadContext& ctx) {
        float f[2] = {0, 0};
        if (!detail::readFloats(j, f, 2, 2, ctx, "[x, y]")) return nullptr;
        return detail::assign(Vec2{f[0], f[1]});
    }
};

template <>
struct FieldCodec<Vec3> {
    static detail::Setter<Vec3> compile(const nlohmann::json& j, LoadContext& ctx) {
        float f[3] = {0, 0, 0};
        // Two numbers are enough; f starts at zero for a z that is left out.
        if (!detail::readFloats(j, f, 2, 3, ctx, "[x, y, z]")) return nullptr;
        return detail::assign(Vec3{f[0], f[1], f[2]});
    }
};

template <>
struct FieldCodec<Color> {
    static detail::Setter<Color> compile(const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<TemplateRef> {
    static detail::Setter<TemplateRef> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return detail::assign(TemplateRef());
        if (!j.is_string()) return ctx.error("expected a template path such as \"Prefab/Name\""), nullptr;
        auto path = j.get<std::string>();
        // An unknown path is reported, yet a setter is still returned, unlike for a value of the
        // wrong type.
        if (!ctx.templateExists(path)) ctx.error("unknown template \"" + path + "\"");
        return detail::assign(TemplateRef(path));
    }
};

// A reference to an object of the same file, its transform, or one of its components by type.
template <class T>
struct FieldCodec<Ref<T>> {
    static detail::Setter<Ref<T>> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return detail::assign(Ref<T>());
        if (!j.is_string()) return ctx.error("expected an object path"), nullptr;
        std::string path = j.get<std::string>();
        ctx.expectObjectPath(path);
        // Running this setter only queues the lookup, since the object named by the path may not
        // have been created yet. The queued call keeps the address of the field and a reference to
        // ic, so both must stay in place until it has run.
        return [path](Ref<T>& m, InstanceContext& ic) {
            Ref<T>* target = &m;
            ic.defer([target, path, &ic] {
                SceneObject* o = ic.resolve(path);
                // On a failed lookup the field keeps whatever it held before.
                if (!o) return ic.unresolved(path, "no such object");
                if constexpr (std::is_same_v<T, SceneObject>)
                    *target = o;
                else if constexpr (std::is_same_v<T, Transform>)
                    *target = &o->transform();
                else {
                    // The component is looked up by T alone, so the path names just its object.
                    T* c = o->getComponent<T>();
                    if (!c) return ic.unresolved(path, "the object has no " + typeInfoOf<T>().name);
                    *target = c;
                }
            });
        };
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static detail::Setter<std::vector<E>> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return detail::assign(std::vector<E>());
        if (!j.is_array()) return ctx.error("expected a list"), nullptr;
        std::vector<detail::Setter<E>> items;
        for (size_t i = 0; i < j.size(); ++i) {
            // The scope covers one element and is named by its index, as the element's own
            // compile() may report errors.
            LoadContext::Scope s(ctx, std::to_string(i));
            // A refused element still adds its empty setter, which keeps later elements at their
            // own index.
            items.push_back(FieldCodec<E>::compile(j[i], ctx));
        }
        return [items = std::move(items)](std::vector<E>& v, InstanceContext& ic) {
            v.clear();
            // The full size is set before any element setter runs, because a Ref element queues a
            // pointer to its slot and later growth would move the slots. Slots with an empty
            // setter keep their default value.
            v.resize(items.size());
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i]) items[i](v[i], ic);
        };
    }
};

template <class E, size_t N>
struct FieldCodec<std::array<E, N>> {
    static detail::Setter<std::array<E, N>> compile(const nlohmann::json& j, LoadContext& ctx) {
        // Unlike the vector form, null is refused here. A shorter list is fine and sets just the
        // leading entries: two items for an array of four leave a[2] and a[3] as the component had
        // them.
        if (!j.is_array() || j.size() > N)
            return ctx.error("expected a list of at most " + std::to_string(N)), nullptr;
        std::vector<detail::Setter<E>> items;
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, std::to_string(i));
            items.push_back(FieldCodec<E>::compile(j[i], ctx));
        }
        return [items = std::move(items)](std::array<E, N>& a, InstanceContext& ic) {
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i]) items[i](a[i], ic);
        };
    }
};

namespace detail {
// Strips const and references, so a parameter or result of const std::string& is converted as
// std::string.
template <class P>
using Plain = std::remove_cvref_t<P>;
// The general form exists so that an empty parameter list still names a type; with one parameter
// the specialisation below is chosen.
template <class... P>
struct FirstParam {
    using type = void;
};
template <class P>
struct FirstParam<P> {
    using type = std::remove_cvref_t<P>;
};

// Calls a member function with a Value converted to its parameter (none, or one parameter); a
// method returning a Routine is started as a routine of the component.
template <class T, class C, class R, class... P>
std::function<void(Component&, const Value&)> bindMethod(R (C::*fn)(P...)) {
    static_assert(sizeof...(P) <= 1, "methods called by name take at most one argument");
    return [fn](Component& c, const Value& v) {
        // T is the registered type while C may be one of its bases, so inherited methods can be
        // bound. The cast is unchecked: the caller must pass a component that really is a T.
        T& self = static_cast<T&>(c);
        // A method without parameters ignores the Value it is called with.
        if constexpr (sizeof...(P) == 0) {
            if constexpr (std::is_same_v<R, Routine>)
                self.startRoutine((self.*fn)());
            else
                (self.*fn)();
        } else {
            using A = typename FirstParam<P...>::type;
            if constexpr (std::is_same_v<R, Routine>)
                self.startRoutine((self.*fn)(v.as<A>()));
            else
                (self.*fn)(v.as<A>());
        }
    };
}
}  // namespace detail

// Fills a TypeInfo through chained calls, each returning the builder. It holds a reference, so the
// TypeInfo must outlive it. Names are unique within each list, and the last registration of a name
// wins.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = detail::demangle(typeid(M).name());
        // Adapts the codec's setter, which knows just the member's type, to one that takes any
        // Component and finds the member in it.
        f.compile = [member](const nlohmann::json& j, LoadContext& ctx) -> FieldApplier {
            auto set = FieldCodec<M>::compile(j, ctx);
            // Without this test a refused value would be wrapped in a non-empty applier, and
            // calling it would throw std::bad_function_call.
            if (!set) return nullptr;
            return [member, set = std::move(set)](Component& c, InstanceContext& ic) {
                set(static_cast<T&>(c).*member, ic);
            };
        };
        f.show = [member](const Component& c) { return detail::showValue(static_cast<const T&>(c).*member); };
        replace(info_.fields, std::move(f));
        return *this;
    }

    template <class C, class R, class... P>
    TypeBuilder& method(const char* name, R (C::*fn)(P...)) {
        replace(info_.methods, MethodInfo{name, detail::bindMethod<T>(fn)});
        return *this;
    }
    // For callables that are not member functions, such as lambdas; they receive the raw Value and
    // convert it themselves.
    TypeBuilder& method(const char* name, std::function<void(T&, const Value&)> fn) {
        replace(info_.methods,
                MethodInfo{name, [fn](Component& c, const Value& v) { fn(static_cast<T&>(c), v); }});
        return *this;
    }

    // A property with a getter and a setter (the setter may have side effects).
    template <class V, class C1, class C2, class W>
    TypeBuilder& property(const char* name, V (C1::*get)() const, void (C2::*set)(W)) {
        using Plain = detail::Plain<V>;
        // The getter's type decides the conversion: the Value becomes a plain V first and is then
        // passed to the setter, whose parameter type W may differ if V converts to it.
        PropertyInfo p{name, [get](const Component& c) { return Value((static_cast<const T&>(c).*get)()); },
                       [set](Component& c, const Value& v) { (static_cast<T&>(c).*set)(v.as<Plain>()); }};
        replace(info_.properties, std::move(p));
        return *this;
    }
    // A plain member exposed as a property.
    template <class M, class C>
    TypeBuilder& property(const char* name, M C::*member) {
        // Writes go straight to the member, with no code run on a change.
        PropertyInfo p{name, [member](const Component& c) { return Value(static_cast<const T&>(c).*member); },
                       [member](Component& c, const Value& v) { static_cast<T&>(c).*member = v.as<M>(); }};
        replace(info_.properties, std::move(p));
        return *this;
    }

    // Takes over everything registered for a base type.
    template <class B>
    TypeBuilder& inherit() {
        // Copies the entries, replacing those of the same name already present. Call it before
        // registering the type's own entries: a "Speed" field added afterwards overrides the
        // base's, while one added earlier would be lost.
        const TypeInfo& b = typeInfoOf<B>();
        for (auto& f : b.fields) replace(info_.fields, FieldInfo(f));
        for (auto& m : b.methods) replace(info_.methods, MethodInfo(m));
        for (auto& p : b.properties) replace(info_.properties, PropertyInfo(p));
        return *this;
    }

private:
    template <class E>
    static void replace(std::vector<E>& v, E e) {
        for (auto& x : v)
            if (x.name == e.name) {
                // Overwriting in place keeps the entry's position, so an override appears where
                // the base's entry stood.
                x = std::move(e);
                return;
            }
        v.push_back(std::move(e));
    }
    TypeInfo& info_;
};

namespace detail {
// One static object per component type, whose constructor makes the type known during static
// initialisation. It stores the registration function without calling it; the type's lists are
// filled when registerFn is invoked.
template <class T>
struct Registrar {
    Registrar(const char* name, void (*fn)(TypeBuilder<T>&)) {
        TypeInfo& info = mutableTypeInfoOf<T>();  // no registration function yet, so nothing runs
        info.name = name;
        fnStore() = fn;
        // The lambda captures nothing and fetches the function through fnStore(), which therefore
        // has to be set first.
        info.registerFn = [](TypeInfo& i) {
            TypeBuilder<T> b(i);
            fnStore()(b);
        };
        TypeRegistry::add(info);
    }
    // Returns a reference to the pointer so that it can be both assigned and called. Being a local
    // static, the slot is ready at its first use, whatever the order of static initialisers; there
    // is one per T.
    static void (*&fnStore())(TypeBuilder<T>&) {
        static void (*fn)(TypeBuilder<T>&) = nullptr;
        return fn;
    }
};
}  // namespace detail

}  // namespace sky

// The function is declared first because the registrar needs its address, and the macro ends on
// the function's header so that the braces after it become the body. T is pasted into identifiers,
// so it must be a single unqualified name; that same text becomes the registered name.
#define SKY_COMPONENT(T)                                                       \
    static void skyRegister_##T(::sky::TypeBuilder<T>& t);                     \
    static ::sky::detail::Registrar<T> skyRegistrar_##T(#T, &skyRegister_##T); \
    static void skyRegister_##T([[maybe_unused]] ::sky::TypeBuilder<T>& t)
