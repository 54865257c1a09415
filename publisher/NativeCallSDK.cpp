#include "publisher/NativeCallSDK.h"

#include "engine/core/Log.h"

NativeCallSDK& NativeCallSDK::Instance() {
    static NativeCallSDK sdk;
    return sdk;
}

void NativeCallSDK::ShowMain() {
    sky::log("NativeCallSDK: command 200 (not sent: no SDK bridge yet)");
}

void NativeCallSDK::ResurgenceAds() {
    sky::log("NativeCallSDK: ResurgenceAds, placement 54 (not sent: no SDK bridge yet)");
}

void NativeCallSDK::NatCallSDKGameProgress(const std::string& name, const std::string& a1,
                                           const std::string& a2, const std::string& a3,
                                           const std::string& a4) {
    sky::log("NativeCallSDK: getGameProgress ", name, "|", a1, "|", a2, "|", a3, "|", a4,
             " (not sent: no SDK bridge yet)");
}
