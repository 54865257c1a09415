/*
 * Turns a layer name into its number by parsing the digits after "Plan".
 */
#include "services/SortingLayers.h"

#include <charconv>

#include "engine/core/Log.h"

namespace sortinglayers {

int id(std::string_view name) {
    if (name.empty() || name == "Default") return 0;
    constexpr std::string_view kPlan = "Plan";
    if (name.starts_with(kPlan)) {
        const std::string_view digits = name.substr(kPlan.size());
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be a number from 0 to 99: "Plan12" gives 12, while "Plan", "Plan2b"
        // and "Plan100" are logged and give 0.
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() && n >= 0 && n < 100)
            return n;
    }
    sky::logWarning("no sorting layer named \"", name, "\"; drawn on \"Default\"");
    return 0;
}

}  // namespace sortinglayers
