/*
 * Reads a layer mask from JSON, as an integer bit field or a list of layer numbers, and returns a
 * setter for the finished mask; bad input reports an error and returns a null one.
 */
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/core/Register.h"

namespace sky {

std::function<void(LayerMask&, InstanceContext&)> FieldCodec<LayerMask, void>::compile(
    const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // Signed and unsigned spellings both fit: -1 and 4294967295 each become a mask with all 32
        // bits set.
        if (v < -2147483648LL || v > 4294967295LL) return ctx.error("a layer mask has 32 bits"), nullptr;
        return detail::assign(LayerMask(static_cast<uint32_t>(v)));
    }
    if (j.is_array()) {
        uint32_t bits = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 31) {
                LoadContext::Scope s(ctx, std::to_string(i));
                ctx.error("expected a layer number from 0 to 31");
                return nullptr;
            }
            // [0, 3] gives 1 | 8 = 9; a repeated layer changes nothing.
            bits |= 1u << j[i].get<int>();
        }
        return detail::assign(LayerMask(bits));
    }
    ctx.error("expected a list of layer numbers or a bit mask");
    return nullptr;
}

}  // namespace sky
