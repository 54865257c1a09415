// The bridge to native plug-ins (the phone SDK's stand-ins): plug-in classes registered by name whose
// static methods the game calls by name with string arguments, and messages the native side sends to
// a scene object by name, delivered between frames.
//
// A call never throws into the game: a missing class, a missing method, a wrong number of arguments
// or a method that throws gives a failed NativeResult and an error line, which the caller reports in
// its own words.
//
//   NativeBridge::define("com.publisher.Bridge")
//       .method("NatCallIOS", 3, [](const NativeArgs& a) { ...; return std::string(); })
//       .method("NatCallIOSBackString", 3, [](const NativeArgs& a) { return std::string("1"); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

using NativeArgs = std::vector<std::string>;
// A static method of a plug-in class: takes the call's strings, returns its answer ("" for none).
using NativeMethod = std::function<std::string(const NativeArgs&)>;

struct NativeResult {
    bool ok = false;
    std::string value;  // the method's answer
    std::string error;  // why the call failed
};

namespace detail {
struct NativeClassEntry;
}

// Registers the static methods of one plug-in class.
class NativeClassDef {
public:
    // `argCount` -1 takes any number of arguments.
    NativeClassDef& method(std::string name, int argCount, NativeMethod fn);

private:
    friend class NativeBridge;
    explicit NativeClassDef(std::shared_ptr<detail::NativeClassEntry> e) : entry_(std::move(e)) {}
    std::shared_ptr<detail::NativeClassEntry> entry_;
};

// A handle to a registered plug-in class, as the game keeps one after its first look-up; empty when
// the class was not found.
class NativeClass {
public:
    NativeClass() = default;
    explicit operator bool() const { return entry_ != nullptr; }
    const std::string& name() const;
    bool hasMethod(std::string_view method) const;
    NativeResult callStatic(std::string_view method, const NativeArgs& args) const;

private:
    friend class NativeBridge;
    explicit NativeClass(std::shared_ptr<detail::NativeClassEntry> e) : entry_(std::move(e)) {}
    std::shared_ptr<detail::NativeClassEntry> entry_;
};

class NativeBridge {
public:
    // Registers (or replaces) a plug-in class by its full name.
    static NativeClassDef define(std::string className);
    static void remove(std::string_view className);
    // The class, or an empty handle (logged) when no plug-in of that name is registered.
    static NativeClass findClass(std::string_view className);
    static bool hasClass(std::string_view className);
    // Looks the class up and calls one of its static methods.
    static NativeResult callStatic(std::string_view className, std::string_view method,
                                   const NativeArgs& args);

    // A message from the native side: `method` with the text `arg` on the active scene object named
    // `objectName`, delivered at the start of the next frame. Safe to call from any thread.
    static void sendMessage(std::string objectName, std::string method, std::string arg);
};

}  // namespace sky
