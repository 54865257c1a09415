// A test double of the publisher's SDK: registered under the bridge's plug-in class for as long as it
// lives (the desktop plug-in comes back after it), it records every call with its arguments, answers
// availability queries from a table (with a default), can fail any method, and delivers any message
// to the bridge object as the SDK would.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace publisher {

class SdkDouble {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    SdkDouble();
    ~SdkDouble();
    SdkDouble(const SdkDouble&) = delete;
    SdkDouble& operator=(const SdkDouble&) = delete;

    // The answer to NatCallIOSBackString for `id` (the default for ids not in the table).
    void answer(const std::string& id, std::string text) { answers_[id] = std::move(text); }
    void answerAll(std::string text) { defaultAnswer_ = std::move(text); }
    // Calls of `method` throw, as a failed native call does.
    void fail(const std::string& method) { failing_.insert(method); }

    // A message from the SDK to the bridge (SDKCallNAT by default), delivered on the next frame.
    void deliver(const std::string& text, const std::string& method = "SDKCallNAT");

    const std::vector<Call>& calls() const { return calls_; }
    // The ids sent as commands (NatCallIOS) and asked about (NatCallIOSBackString), in order.
    std::vector<std::string> sent() const;
    std::vector<std::string> asked() const;
    // Analytics events by name, in order.
    std::vector<std::vector<std::string>> events() const;
    void clear() { calls_.clear(); }

private:
    std::string record(const std::string& method, const std::vector<std::string>& args);
    std::vector<Call> calls_;
    std::map<std::string, std::string> answers_;
    std::string defaultAnswer_ = "0";
    std::set<std::string> failing_;
};

}  // namespace publisher
