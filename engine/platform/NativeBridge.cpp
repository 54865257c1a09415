/*
 * Keeps a process-wide table of plug-in classes and an outbox for messages going the other way. A
 * call runs at once on the caller's thread: the class and method are looked up by name, the
 * function is copied out under the registry lock and run after its release, and the answer or
 * failure comes back as a NativeResult. Messages wait in the outbox until the module moves them
 * into the engine's queue at the next frame. The registry and the outbox each have a mutex of
 * their own.
 */
#include "engine/platform/NativeBridge.h"

#include <exception>
#include <map>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"

namespace sky {

namespace detail {
// Shared between the registry and the handles given out, so a handle outlives the removal or
// replacement of its class and then still reaches the old methods. The registry's mutex guards
// `methods` as well.
struct NativeClassEntry {
    std::string name;
    struct Method {
        int argCount;
        NativeMethod fn;
    };
    std::multimap<std::string, Method, std::less<>> methods;  // overloads by argument count
};
}  // namespace detail

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<detail::NativeClassEntry>, std::less<>> classes;
};
Registry& registry() {
    static Registry r;
    return r;
}

struct Outbox {
    std::mutex mutex;
    struct Message {
        std::string object, method, arg;
    };
    // In order of arrival, which is also the order they are passed to the engine.
    std::vector<Message> messages;
};
Outbox& outbox() {
    static Outbox o;
    return o;
}

NativeResult failed(std::string why) {
    logError(why);
    NativeResult r;
    r.error = std::move(why);
    return r;
}

// Moves the native side's messages into the engine's queue at the start of each frame, just before
// the engine delivers its queue.
class NativeBridgeModule final : public Module {
public:
    explicit NativeBridgeModule(Engine& e) : engine_(e) {}
    ~NativeBridgeModule() override {
        // Messages meant for this engine's objects must not reach the next engine.
        std::lock_guard<std::mutex> lock(outbox().mutex);
        outbox().messages.clear();
    }
    void onInput() override {
        std::vector<Outbox::Message> batch;
        {
            std::lock_guard<std::mutex> lock(outbox().mutex);
            // Taking the whole batch by swap keeps the lock short. A message sent after this point
            // waits for the next frame.
            batch.swap(outbox().messages);
        }
        for (auto& m : batch)
            engine_.queueNativeMessage(std::move(m.object), std::move(m.method), std::move(m.arg));
    }

private:
    Engine& engine_;
};
SKY_MODULE(NativeBridgeModule, -40);

}  // namespace

NativeClassDef& NativeClassDef::method(std::string name, int argCount, NativeMethod fn) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    // The same name and argument count replaces the function in place; another count adds an
    // overload.
    auto range = entry_->methods.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.argCount == argCount) {
            it->second.fn = std::move(fn);
            return *this;
        }
    entry_->methods.emplace(std::move(name), detail::NativeClassEntry::Method{argCount, std::move(fn)});
    return *this;
}

const std::string& NativeClass::name() const {
    // The result is a reference, so an empty handle needs a string that outlives the call.
    static const std::string none;
    return entry_ ? entry_->name : none;
}

bool NativeClass::hasMethod(std::string_view method) const {
    if (!entry_) return false;
    std::lock_guard<std::mutex> lock(registry().mutex);
    // The argument count is not looked at, so a true answer does not promise that callStatic finds
    // a match.
    return entry_->methods.find(method) != entry_->methods.end();
}

NativeResult NativeClass::callStatic(std::string_view method, const NativeArgs& args) const {
    if (!entry_) return failed("native call " + std::string(method) + " on a class that was not found");
    // A copy, so that the method runs without the lock: it may use the bridge itself, which would
    // deadlock on this non-recursive mutex.
    NativeMethod fn;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        // The loop does not stop at the first match, so the overload added last wins. With counts
        // 3 and then -1 registered, a call with three strings runs the -1 one.
        auto range = entry_->methods.equal_range(method);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.argCount < 0 || it->second.argCount == static_cast<int>(args.size()))
                fn = it->second.fn;
    }
    if (!fn)
        return failed("native class " + entry_->name + " has no static method " + std::string(method) +
                      " taking " + std::to_string(args.size()) + " strings");
    NativeResult r;
    try {
        r.value = fn(args);
        r.ok = true;
    } catch (const std::exception& e) {
        return failed("native call " + entry_->name + "." + std::string(method) + " failed: " + e.what());
    } catch (...) {
        return failed("native call " + entry_->name + "." + std::string(method) + " failed");
    }
    return r;
}

NativeClassDef NativeBridge::define(std::string className) {
    auto e = std::make_shared<detail::NativeClassEntry>();
    e->name = className;
    std::lock_guard<std::mutex> lock(registry().mutex);
    // Handles to a replaced class keep the old entry; only later look-ups find this one.
    registry().classes[std::move(className)] = e;
    return NativeClassDef(e);
}

void NativeBridge::remove(std::string_view className) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    auto& c = registry().classes;
    if (auto it = c.find(className); it != c.end()) c.erase(it);
}

bool NativeBridge::hasClass(std::string_view className) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    auto& c = registry().classes;
    return c.find(className) != c.end();
}

NativeClass NativeBridge::findClass(std::string_view className) {
    std::shared_ptr<detail::NativeClassEntry> e;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        auto& c = registry().classes;
        if (auto it = c.find(className); it != c.end()) e = it->second;
    }
    if (!e) logError("no native plug-in class ", className);
    return NativeClass(e);
}

NativeResult NativeBridge::callStatic(std::string_view className, std::string_view method,
                                      const NativeArgs& args) {
    NativeClass c = findClass(className);
    if (!c) {
        // Built by hand because findClass has already logged the miss; failed() would log it
        // twice.
        NativeResult r;
        r.error = "no native plug-in class " + std::string(className);
        return r;
    }
    return c.callStatic(method, args);
}

void NativeBridge::sendMessage(std::string objectName, std::string method, std::string arg) {
    std::lock_guard<std::mutex> lock(outbox().mutex);
    outbox().messages.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

}  // namespace sky
