/*
 * Takes over the bridge's plug-in class and sends its five methods through record(), which notes
 * the call and then throws, answers or returns an empty string. sent(), asked() and events() are
 * filtered copies of that one call list, built anew at each request, so clear() empties all three.
 */
#include "publisher/sdk/SdkDouble.h"

#include <stdexcept>

#include "engine/platform/NativeBridge.h"
#include "publisher/NativeCallSDK.h"
#include "publisher/sdk/DesktopSdk.h"

namespace publisher {

SdkDouble::SdkDouble() {
    auto def = sky::NativeBridge::define(NativeCallSDK::kPluginClass);
    for (const auto& [name, count] : {std::pair<const char*, int>{"NatCallIOS", 3},
                                      {"NatCallIOSBackString", 3},
                                      {"getGameProgress", 5},
                                      {"getAndRe", 3},
                                      {"getGameProgressKQSDK", 2}}) {
        // A named copy for the lambda to own, as the handler is called long after this loop has
        // ended. It also holds `this`, so the object has to stay at one address.
        const std::string method = name;
        def.method(method, count, [this, method](const sky::NativeArgs& a) { return record(method, a); });
    }
}

SdkDouble::~SdkDouble() {
    // Defines the same five methods again, which replaces the handlers that point at this object
    // before it is gone.
    DesktopSdk::install();
}

std::string SdkDouble::record(const std::string& method, const std::vector<std::string>& args) {
    // Noted before the failure test, so that a call made to fail still shows up in calls().
    calls_.push_back({method, args});
    if (failing_.count(method)) throw std::runtime_error("the test double fails " + method);
    if (method != "NatCallIOSBackString") return {};
    const auto it = answers_.find(args.at(0));
    return it != answers_.end() ? it->second : defaultAnswer_;
}

void SdkDouble::deliver(const std::string& text, const std::string& method) {
    sky::NativeBridge::sendMessage(NativeCallSDK::kTypeName, method, text);
}

std::vector<std::string> SdkDouble::sent() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.method == "NatCallIOS") out.push_back(c.args.at(0));
    return out;
}

std::vector<std::string> SdkDouble::asked() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.method == "NatCallIOSBackString") out.push_back(c.args.at(0));
    return out;
}

std::vector<std::vector<std::string>> SdkDouble::events() const {
    std::vector<std::vector<std::string>> out;
    for (const Call& c : calls_)
        if (c.method == "getGameProgress") out.push_back(c.args);
    return out;
}

}  // namespace publisher
