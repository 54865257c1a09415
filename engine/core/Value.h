// A loosely typed value: the argument of a message, delayed call, button click or animation event,
// and the value of a property reached by name (tweens, panels).
#pragma once

#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace sky {

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vec3 v) : v_(v) {}
    Value(Vec2 v) : v_(Vec3(v)) {}
    Value(Color v) : v_(v) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<int>(v_) || std::holds_alternative<float>(v_); }
    const Storage& storage() const { return v_; }

    // Conversions used when a method or property wants a given type; a missing or unfitting value
    // gives the type's default.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    Vec3 asVec3() const;
    Color asColor() const;

    template <class T>
    T as() const;

    bool operator==(const Value&) const = default;

private:
    Storage v_;
};

template <>
inline bool Value::as<bool>() const {
    return asBool();
}
template <>
inline int Value::as<int>() const {
    return asInt();
}
template <>
inline float Value::as<float>() const {
    return asFloat();
}
template <>
inline std::string Value::as<std::string>() const {
    return asString();
}
template <>
inline Vec3 Value::as<Vec3>() const {
    return asVec3();
}
template <>
inline Vec2 Value::as<Vec2>() const {
    return asVec3().xy();
}
template <>
inline Color Value::as<Color>() const {
    return asColor();
}
template <>
inline Value Value::as<Value>() const {
    return *this;
}

}  // namespace sky
