// The engine: owns the scenes and their objects, the clocks, the routines and delayed calls, the
// modules, and runs the frame loop in this order:
//   1. input is polled; queued native messages are delivered;
//   2. physics steps while the accumulated scaled time holds one (physics-step callbacks, the
//      simulation, contacts, routines waiting for the step); pending starts run first;
//   3. gestures; pending starts;
//   4. per-frame callbacks; routines; delayed calls; tweens;
//   5. late-frame callbacks; render; routines waiting for the end of the frame;
//   6. deferred destroys; scene loads and unloads that are due.
// There is one engine at a time (Engine::current()); tests make a fresh one per case.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Module.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sky {

class Scheduler;

struct EngineConfig {
    std::filesystem::path contentDir = SKY_CONTENT_DIR;
    std::filesystem::path dataDir;  // empty: the user's data folder
    uint64_t seed = 1;
    bool headless = true;
    bool dev = false;
    bool fullscreen = false;
    bool simulateSdk = false;
    double frameTime = 1.0 / 60;  // the fixed frame time of step()
    int maxPhysicsStepsPerFrame = 5;
    float maxDeltaTime = 1.0f / 3;   // longer frames are counted as this long
    std::string mainScene = "Main";  // the scene of build index 0
    bool loadMainScene = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; it must exist.
    static Engine& current();
    static Engine* tryCurrent();

    const EngineConfig& config() const { return config_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Runs one frame of `realDelta` seconds of frame time (capped at maxDeltaTime).
    void frame(double realDelta);
    // Runs `frames` frames of the fixed frame time.
    void step(int frames = 1);
    // Runs frames of the fixed frame time until `seconds` of frame time have passed.
    void advance(double seconds);

    // Scenes.
    // Loads a scene now (boot, tests); Single replaces every scene but the kept objects.
    Scene* loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads a scene at the end of this frame.
    void loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    void loadScene(int buildIndex) {
        loadScene(buildIndex == 0 ? config_.mainScene : std::string{}, LoadMode::Single);
    }
    // Loads a scene a frame later, at the end of the frame; a routine can wait for the result.
    AsyncOp loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Additive);
    // Unloads the oldest loaded scene of this name at the end of the frame; a load of it still in
    // flight is cancelled instead. Returns nullptr when there is nothing to unload.
    AsyncOp unloadSceneAsync(std::string_view name);
    Scene& activeScene();
    Scene* sceneByName(std::string_view name);
    std::vector<Scene*> loadedScenes();
    const std::string& mainSceneName() const { return config_.mainScene; }

    // Objects.
    // A new empty object at the top level of the active scene, or under `parent`.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Builds a template; with a pose, the root is placed there in world space.
    SceneObject* instantiate(const Template& t, SceneObject* parent = nullptr);
    // Builds a template with its root switched off or on (pools park their instances inactive).
    SceneObject* instantiate(const Template& t, SceneObject* parent, bool active);
    SceneObject* instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& t, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Builds a copy of an object from the content it was loaded from (its current state is not copied).
    SceneObject* instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Destroys at the end of this frame (or after `delay` seconds of scaled time); twice is harmless.
    void destroy(SceneObject* object, float delay = 0);
    void destroy(Component* component);
    // Keeps the object (a top-level one) across single scene loads.
    void keepAcrossLoads(SceneObject* object);

    // The first active object with this name, or at this "/" path from the top level.
    SceneObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachObject([&](SceneObject& o) {
            if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        forEachObject([&](SceneObject& o) {
            if (o.activeInHierarchy())
                for (auto* c : o.getComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    // Visits every object of every loaded scene, depth first, until `fn` returns false.
    void forEachObject(const std::function<bool(SceneObject&)>& fn) const;

    // Queues a message for delivery between frames, as the phone SDK sends them: the active object of
    // that name gets `method` with the text argument.
    void queueNativeMessage(std::string objectName, std::string method, std::string arg);

    // Calls onFocus / onPause on every enabled component that has them.
    void broadcastFocus(bool focused);
    void broadcastPause(bool paused);
    // The application goes to the background (its window minimised or hidden) or comes back. In the
    // background a frame does nothing at all, as a phone stops a game it hides: the clocks, physics,
    // callbacks and routines wait. Modules hear of it first (sound holds), then components (onPause).
    void setInBackground(bool inBackground);
    bool inBackground() const { return inBackground_; }

    // Resources.
    const ContentLoader& content() const { return content_; }
    // The template at a resource path ("Prefab/Pool_P"), cached; nullptr (logged) when missing.
    const Template* loadTemplate(std::string_view path);
    // Loads a template a frame later; the request holds it (or nullptr) once it is done.
    struct TemplateRequest : AsyncState {
        std::string path;
        const Template* result = nullptr;
    };
    std::shared_ptr<TemplateRequest> loadTemplateAsync(std::string_view path);
    // Releases cached resources nothing uses; counts its calls.
    void unloadUnusedResources();
    int unloadUnusedCalls() const { return unloadUnusedCalls_; }

    template <class M>
    M* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Calls onGui on the components that have it (the developer panels' pass).
    void runGui();

    Scheduler& scheduler() { return *scheduler_; }
    size_t objectCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class ContentBuilder;

    struct CallbackList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    enum ListId { kListFrame, kListLate, kListPhysics, kListGui, kListFocus, kListCount };
    void goLive(Component& c);
    void goDormant(Component& c);
    void listAdd(ListId id, Component& c);
    void listRemove(ListId id, Component& c);
    void compactLists();
    template <class F>
    void runList(ListId id, F&& call);
    void runPendingStarts();
    void runDelayedCalls();
    void runDestroys();
    void runSceneOps();
    void deliverNativeMessages();
    void teardown(SceneObject& o);
    void teardownComponent(Component& c);
    void deleteObject(SceneObject& o);
    void attachToScene(std::unique_ptr<SceneObject> o, Scene& scene);
    // Moves an object under a new parent (nullptr: the top level of its scene).
    void reparent(SceneObject& o, SceneObject* newParent);
    std::unique_ptr<SceneObject> detach(SceneObject& o);
    void unloadSceneNow(Scene& scene);
    void unloadAllScenes(bool keepPersistent);
    Scene* buildScene(const SceneDesc& desc, LoadMode mode);
    Scene& persistentScene();
    const SceneDesc* sceneDesc(std::string_view name);
    SceneObject* place(std::unique_ptr<SceneObject> root, SceneObject* parent,
                       const std::optional<std::pair<Vec3, Quat>>& pose);

    struct DelayedCall {
        Ref<Component> target;
        std::string method;
        double due;
        float repeat;  // 0: once
        uint64_t id;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    struct SceneOp {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode;
        AsyncOp op;
        uint64_t dueFrame;
    };
    struct NativeMessage {
        std::string object, method, arg;
    };
    struct TemplateLoad {
        std::shared_ptr<TemplateRequest> request;
        uint64_t dueFrame;
    };

    EngineConfig config_;
    TimeState time_;
    ContentLoader content_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    uint64_t sceneSerial_ = 0;
    CallbackList lists_[kListCount];
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<DelayedCall> delayedCalls_;
    uint64_t delayedCallSerial_ = 0;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SceneOp> sceneOps_;
    std::vector<NativeMessage> nativeMessages_;
    std::vector<TemplateLoad> templateLoads_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<SceneDesc>, std::less<>> sceneDescs_;
    int unloadUnusedCalls_ = 0;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    bool shuttingDown_ = false;
};

// destroy(obj) as the game writes it: deferred to the end of the frame.
inline void destroy(SceneObject* object, float delay = 0) {
    Engine::current().destroy(object, delay);
}
inline void destroy(Component* component) {
    Engine::current().destroy(component);
}

}  // namespace sky
