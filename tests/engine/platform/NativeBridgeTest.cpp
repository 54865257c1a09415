/*
 * Exercises both directions of the bridge between game and native code. Calls out look up a class
 * and method by name and argument count, run the registered function at once and return a
 * NativeResult. Messages in name a scene object and a method, wait in a queue and reach the
 * component during a later engine step. The fixture registers a fake plug-in class for each test
 * and removes it afterwards, because the registry is shared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/platform/NativeBridge.h"

using namespace sky;

namespace {

// Stands where the SDK bridge object stands: it hears native messages by method name.
struct BridgeObject : Component {
    std::vector<std::pair<uint64_t, std::string>> heard;  // frame, payload
    bool sendDuringFrame = false;
    void SDKCallNAT(std::string payload) { heard.push_back({Time::frameCount(), payload}); }
    void onFrame() override {
        if (sendDuringFrame) {
            // Cleared before sending, so exactly one message goes out however many frames follow.
            sendDuringFrame = false;
            NativeBridge::sendMessage("NativeCallSDK", "SDKCallNAT",
                                      "55|sent at " + std::to_string(Time::frameCount()));
        }
    }
};
// Messages name their target method as a string, so it has to be registered under that name to be
// found.
SKY_COMPONENT(BridgeObject) {
    t.method("SDKCallNAT", &BridgeObject::SDKCallNAT);
}

class NativeBridgeTest : public ::testing::Test {
protected:
    NativeBridgeTest() : engine(config()) {
        // The number is the count of strings a method takes; with -1 Explode can be called with
        // none. The first function captures this and writes to calls, so the registration must not
        // outlive the fixture.
        NativeBridge::define("com.test.Plugin")
            .method("NatCallIOS", 3,
                    [this](const NativeArgs& a) {
                        calls.push_back(a[0] + "," + a[1] + "," + a[2]);
                        return std::string();
                    })
            .method("NatCallIOSBackString", 3,
                    [](const NativeArgs& a) { return a[0] == "55" ? "1,ok" : "0"; })
            .method("Explode", -1,
                    [](const NativeArgs&) -> std::string { throw std::runtime_error("boom"); });
    }
    // Runs before the members are destroyed, so the registered function cannot be called with
    // calls already gone.
    ~NativeBridgeTest() override { NativeBridge::remove("com.test.Plugin"); }
    static EngineConfig config() {
        EngineConfig c;
        c.loadMainScene = false;
        return c;
    }
    std::vector<std::string> calls;
    Engine engine;
};

}  // namespace

TEST_F(NativeBridgeTest, CallsRegisteredStaticMethodsByName) {
    NativeClass plugin = NativeBridge::findClass("com.test.Plugin");
    ASSERT_TRUE(plugin);
    NativeResult r = plugin.callStatic("NatCallIOS", {"200", "strNull", "strNull"});
    // An empty returned string still counts as success; ok, not the value, tells whether the call
    // worked.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(calls, (std::vector<std::string>{"200,strNull,strNull"}));
    r = NativeBridge::callStatic("com.test.Plugin", "NatCallIOSBackString", {"55", "strNull", "strNull"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, "1,ok");
}

TEST_F(NativeBridgeTest, MissingClassOrMethodFailsAndIsLogged) {
    struct Case {
        const char* cls;
        const char* method;
        NativeArgs args;
        const char* logged;
    } cases[] = {
        {"com.nobody.Sdk", "NatCallIOS", {"1", "2", "3"}, "no native plug-in class com.nobody.Sdk"},
        {"com.test.Plugin", "getAndRe", {"7", "", ""}, "has no static method getAndRe"},
        {"com.test.Plugin", "NatCallIOS", {"200"}, "NatCallIOS taking 1 strings"},
        {"com.test.Plugin", "Explode", {}, "failed: boom"},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier row could satisfy a later one.
        Log::clear();
        NativeResult r = NativeBridge::callStatic(c.cls, c.method, c.args);
        EXPECT_FALSE(r.ok) << c.method;
        EXPECT_FALSE(r.error.empty()) << c.method;
        EXPECT_TRUE(Log::contains(c.logged)) << c.logged;
    }
    // The call with one string was turned down before the function ran, which would have read a[1]
    // and a[2] past the end.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(NativeBridge::findClass("com.nobody.Sdk"));
    EXPECT_FALSE(NativeClass().callStatic("NatCallIOS", {}).ok);
}

TEST_F(NativeBridgeTest, NativeMessagesArriveOnTheNextFrame) {
    auto* bridge = engine.createObject("NativeCallSDK")->addComponent<BridgeObject>();
    engine.step(2);
    bridge->sendDuringFrame = true;
    engine.step(1);  // frame 3 sends
    EXPECT_TRUE(bridge->heard.empty());
    engine.step(1);
    ASSERT_EQ(bridge->heard.size(), 1u);
    // Two frames have passed, frame 3 sends and frame 4 delivers: a message sent during a frame is
    // never handled within it.
    EXPECT_EQ(bridge->heard[0], (std::pair<uint64_t, std::string>{4, "55|sent at 3"}));

    // From a plug-in's own thread too.
    std::thread sdk([] { NativeBridge::sendMessage("NativeCallSDK", "SDKCallNAT", "115|"); });
    // Joining first guarantees that the message is queued before the step that should deliver it.
    sdk.join();
    engine.step(1);
    ASSERT_EQ(bridge->heard.size(), 2u);
    EXPECT_EQ(bridge->heard[1].second, "115|");

    // A message for an object that does not exist is dropped with a line.
    Log::clear();
    NativeBridge::sendMessage("Nobody", "SDKCallNAT", "1|");
    engine.step(1);
    EXPECT_TRUE(Log::contains("missing object Nobody"));
    EXPECT_EQ(bridge->heard.size(), 2u);
}
