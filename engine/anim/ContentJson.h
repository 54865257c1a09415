// Helpers for decoding the small records of animation content (states, clips, transitions) inside a
// component's field: each record is a JSON object whose keys are checked and whose values go through
// the ordinary field codecs.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Register.h"

namespace sky::contentjson {

// True when `j` holds only the keys given; otherwise reports the first stranger.
inline bool onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) {
            ctx.error("unknown key \"" + it.key() + "\"");
            return false;
        }
    }
    return true;
}

// Decodes `j[key]` into `out` when present. Only for plain values: nothing that refers to objects.
template <class T>
bool read(const nlohmann::json& j, const char* key, T& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    LoadContext::Scope s(ctx, key);
    auto set = FieldCodec<T>::compile(*it, ctx);
    if (!set) return false;
    InstanceContext none(ctx.file(), {});
    set(out, none);
    return true;
}

}  // namespace sky::contentjson
