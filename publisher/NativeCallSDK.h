// The publisher bridge: the calls the run controller makes are logged and go nowhere.
// stand-in: the publisher bridge, which sends them to the SDK through the native bridge
#pragma once

#include <string>

class NativeCallSDK {
public:
    static NativeCallSDK& Instance();

    // The main page is shown: the SDK's command "200".
    void ShowMain();
    // An analytics event with its name and four strings.
    // Asks for the revive advert, whose reward would accept the revive; nothing answers yet.
    void ResurgenceAds();
    static void NatCallSDKGameProgress(const std::string& name, const std::string& a1, const std::string& a2,
                                       const std::string& a3, const std::string& a4);
};
