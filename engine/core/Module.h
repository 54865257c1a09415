// Engine modules (physics, rendering, sound, input, tweens...) plug into the frame loop through these
// hooks. Each module registers a factory with SKY_MODULE; every Engine makes one of each, in order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sky {

class Engine;

class Module {
public:
    virtual ~Module() = default;
    // Frame step 1: poll input devices.
    virtual void onInput() {}
    // Frame step 2, once per physics step, after the physics-step callbacks: advance the simulation,
    // copy poses to transforms and dispatch contacts.
    virtual void onPhysicsStep(float /*step*/) {}
    // Frame step 3: gesture callbacks.
    virtual void onGestures() {}
    // Frame step 4, after per-frame callbacks, routines and delayed calls: tweens.
    virtual void onAfterFrame() {}
    // Frame step 5, after late-frame callbacks: draw.
    virtual void onRender() {}
    // Frame step 6, after deferred destroys and scene loads: flush files and the like.
    virtual void onFrameEnd() {}
    // Before the engine tears every object down.
    virtual void onShutdown() {}
    // The application went to the background (true) or came back (Engine::setInBackground); no
    // frame runs in between.
    virtual void onBackground(bool /*inBackground*/) {}
};

struct ModuleEntry {
    const char* name;
    int order;
    std::function<std::unique_ptr<Module>(Engine&)> make;
};

class ModuleRegistry {
public:
    static void add(ModuleEntry entry);
    static const std::vector<ModuleEntry>& entries();
};

struct ModuleRegistrar {
    ModuleRegistrar(const char* name, int order, std::function<std::unique_ptr<Module>(Engine&)> make) {
        ModuleRegistry::add({name, order, std::move(make)});
    }
};

}  // namespace sky

#define SKY_MODULE(Type, order)                     \
    static ::sky::ModuleRegistrar skyModule_##Type( \
        #Type, order, [](::sky::Engine& e) { return std::unique_ptr<::sky::Module>(new Type(e)); })
