// The base of the publisher's lazily found singletons: the first use of Instance() takes the one
// component of type T in the loaded scenes, or makes one on a new object kept across scene loads.
// Once that component's object is destroyed, Instance() yields nothing for the rest of the engine's
// life (a call through it then does nothing). A new engine starts afresh.
#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Core.h"

template <class T>
class SingletonNew : public sky::Component {
public:
    // The one instance, or nullptr once it was destroyed (logged each time).
    static T* Instance() {
        if (applicationIsQuitting) {
            sky::logWarning("[Singleton] Instance '", typeName(),
                            "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(_lock);
        if (T* live = _instance.get()) return live;
        sky::Engine* engine = sky::Engine::tryCurrent();
        if (!engine) return nullptr;
        const std::vector<T*> found = engine->findObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1)
                sky::logError(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopenning the scene might fix it.");
            _instance = found.front();
            return found.front();
        }
        sky::SceneObject* holder = engine->createObject(typeName());
        T* made = holder->addComponent<T>();
        engine->keepAcrossLoads(holder);
        _instance = made;
        sky::log("[Singleton] An instance of ", typeName(), " is needed in the scene, so '", holder->name(),
                 "' was created with DontDestroyOnLoad.");
        return made;
    }

    static bool quitting() { return applicationIsQuitting; }

    // The engine has gone (or a new one starts): the next use looks again.
    static void forget() {
        std::lock_guard<std::mutex> hold(_lock);
        _instance = {};
        applicationIsQuitting = false;
    }

    void onDestroy() override {
        // Only the recorded instance ends the singleton: a stray second copy going away does not.
        if (_instance.get() == static_cast<T*>(this)) applicationIsQuitting = true;
    }

protected:
    static std::string typeName() { return T::kTypeName; }

private:
    static inline sky::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};
