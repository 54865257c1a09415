/*
 * Reads a loosely typed value as the type a caller wants, testing the stored alternatives in turn
 * and falling back to a default when none fits. Bools, numbers and strings convert into one
 * another, while vectors and colours come back only if stored as such.
 */
#include "engine/core/Value.h"

#include <cstdlib>

namespace sky {

bool Value::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* f = std::get_if<float>(&v_)) return *f != 0;
    // Just these three spellings are true: the string "2" gives false although the int 2 gives
    // true.
    if (auto* s = std::get_if<std::string>(&v_)) return *s == "true" || *s == "True" || *s == "1";
    return false;
}

int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v_)) return std::atoi(s->c_str());
    return 0;
}

float Value::asFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&v_)) return static_cast<float>(std::atof(s->c_str()));
    return 0;
}

std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* i = std::get_if<int>(&v_)) return std::to_string(*i);
    // Prints six decimals, so 0.5 becomes "0.500000".
    if (auto* f = std::get_if<float>(&v_)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? "True" : "False";
    return {};
}

Vec3 Value::asVec3() const {
    if (auto* v = std::get_if<Vec3>(&v_)) return *v;
    return {};
}

Color Value::asColor() const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return {};
}

}  // namespace sky
