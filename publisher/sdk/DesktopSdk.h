// The desktop stand-in for the publisher's phone SDK, registered with the native bridge under the
// class name the game's bridge calls (NativeCallSDK::kPluginClass) when the program starts.
//
// By default there are no adverts and no purchases: every availability query answers "0", except the
// purchase ids "0" to "3", which answer "1" (a purchase goes ahead only on "0"); commands and
// analytics events are logged. With the engine's simulateSdk setting (--simulate-sdk), every
// placement is available: a rewarded placement (50 to 100) holds the game still for two seconds of
// real time behind a simulated advert, as a phone does while it shows one, then sends the reward
// message of that placement's code; a placement that shows the input mask is answered by the message
// that hides it.
#pragma once

#include <string>
#include <vector>

namespace publisher {

class DesktopSdk {
public:
    static constexpr double kAdvertSeconds = 2;  // real seconds a simulated advert holds the game

    // Registers (again) the desktop plug-in under the bridge's class name.
    static void install();
    // The availability answer for `id`, by the rules above.
    static std::string availability(const std::string& id, bool simulate);
    // The messages the SDK answers the command `id` with, and whether it first shows an advert.
    static std::vector<std::string> answers(const std::string& id, bool simulate, bool* advert = nullptr);
    // A simulated advert is showing.
    static bool advertShowing();
};

}  // namespace publisher
