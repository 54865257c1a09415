// A set of physics layers (0-31), as queries and components take them ("the layers that count as
// ground"). In content a mask is written as a list of layer numbers, [8, 16, 28], or as the raw bit
// field, 65792; an empty list is no layer.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>

namespace sky {

struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t b) : bits(b) {}
    // The mask of these layers; numbers outside 0-31 are left out.
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        uint32_t b = 0;
        for (int l : layers)
            if (l >= 0 && l < 32) b |= 1u << l;
        return LayerMask(b);
    }
    static constexpr LayerMask all() { return LayerMask(~0u); }
    static constexpr LayerMask none() { return LayerMask(0u); }

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits & o.bits); }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

class InstanceContext;
class LoadContext;
template <class M, class Enable>
struct FieldCodec;

// Lets components declare LayerMask fields that content sets.
template <>
struct FieldCodec<LayerMask, void> {
    static std::function<void(LayerMask&, InstanceContext&)> compile(const nlohmann::json& j,
                                                                     LoadContext& ctx);
};

}  // namespace sky
