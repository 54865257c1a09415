/*
 * Runs the game loop and owns what it works on: scenes, component callback lists, modules, cached
 * descriptions and the queues of pending work. Objects enter through place or buildScene, which
 * give a whole tree its scene before the activation pass; goLive and goDormant then move
 * components between life states and in and out of the lists. Destroys and scene changes asked for
 * during a frame are queued and carried out at its end, so callbacks do not lose objects under
 * their feet. Teardown runs the callbacks first and frees the memory afterwards.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/DueQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeRegistry.h"

namespace sky {
namespace {
Engine* g_current = nullptr;
}

// Needs a living engine, since the pointer is dereferenced unchecked; code that may run before or
// after one uses tryCurrent and tests for nullptr.
Engine& Engine::current() {
    return *g_current;
}
Engine* Engine::tryCurrent() {
    return g_current;
}

// The order matters: the current engine, the random seed and the scheduler are in place before the
// first module is made, so module constructors can use them.
Engine::Engine(EngineConfig config) : config_(std::move(config)), content_(config_.contentDir) {
    if (g_current) logError("a second engine was created while one runs");
    g_current = this;
    Random::seed(config_.seed);
    scheduler_ = std::make_unique<Scheduler>(time_);
    auto entries = ModuleRegistry::entries();
    // Works on a copy, so the registry keeps its own order. The stable sort leaves modules with an
    // equal `order` in the order they were registered.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& e : entries) modules_.push_back(e.make(*this));
    // Comes last because waking the scene's objects runs component callbacks, which may need any
    // of the modules.
    if (config_.loadMainScene) loadSceneNow(config_.mainScene);
}

// Modules hear of the shutdown first but are freed last, because the scene teardown in between
// still runs component callbacks that may call into them. They go in reverse order of creation, so
// a module can rely on those made before it until its own end.
Engine::~Engine() {
    shuttingDown_ = true;
    for (auto& m : modules_) m->onShutdown();
    unloadAllScenes(false);
    if (persistent_) unloadSceneNow(*persistent_);
    persistent_.reset();
    runDestroys();
    scheduler_->stopEverything();
    delayedCalls_.clear();
    pendingStarts_.clear();
    while (!modules_.empty()) modules_.pop_back();
    g_current = nullptr;
}

// ---- callback lists ----

void Engine::listAdd(ListId id, Component& c) {
    auto& l = lists_[id];
    // The component remembers its index in each list, so listRemove finds the entry without a
    // search.
    c.slots_[id] = static_cast<int>(l.items.size());
    l.items.push_back(&c);
}

// Leaves a null hole instead of erasing, because runList may be walking this list and erasing
// would shift entries it has not reached. A slot of -1 means not listed, which makes a second
// removal harmless.
void Engine::listRemove(ListId id, Component& c) {
    int& slot = c.slots_[id];
    if (slot < 0) return;
    lists_[id].items[slot] = nullptr;
    ++lists_[id].holes;
    slot = -1;
}

// Squeezes the holes out while keeping the call order, and renumbers the slots of what moves: [A,
// null, B, null, C] becomes [A, B, C] with slots 0, 1, 2. Must not run inside a runList pass,
// which walks by index.
void Engine::compactLists() {
    for (int id = 0; id < kListCount; ++id) {
        auto& l = lists_[id];
        if (!l.holes) continue;
        size_t w = 0;
        for (size_t r = 0; r < l.items.size(); ++r) {
            if (!l.items[r]) continue;
            l.items[w] = l.items[r];
            l.items[w]->slots_[id] = static_cast<int>(w);
            ++w;
        }
        l.items.resize(w);
        l.holes = 0;
    }
}

// Created becomes Starting and still owes its onStart; Dormant has started before and goes
// straight back to Running. Any other state is left alone, so a live component is not listed twice
// and a Destroyed one cannot be revived.
void Engine::goLive(Component& c) {
    // A component not created yet is woken by its object's activation pass, which creates it first.
    if (c.life_ == Component::Life::Created)
        c.life_ = Component::Life::Starting;
    else if (c.life_ == Component::Life::Dormant)
        c.life_ = Component::Life::Running;
    else
        return;
    // Only the lists for callbacks the type declares are joined, so a pass does not visit
    // components with nothing to do in it.
    uint32_t cb = c.type_->callbacks;
    if (cb & kCbFrame) listAdd(kListFrame, c);
    if (cb & kCbLateFrame) listAdd(kListLate, c);
    if (cb & kCbPhysicsStep) listAdd(kListPhysics, c);
    if (cb & kCbGui) listAdd(kListGui, c);
    if (cb & kCbFocusPause) listAdd(kListFocus, c);
    // One that went dormant and live again before its start may be queued twice; only the first
    // entry finds it Starting.
    if (c.life_ == Component::Life::Starting) pendingStarts_.push_back(Ref<Component>(&c));
    // Runs after the state and lists are set, so a callback that switches the component off again
    // finds a consistent state to undo.
    c.onEnable();
}

// The reverse of goLive: Running becomes Dormant, while Starting falls back to Created so that
// onStart is still due the next time it goes live.
void Engine::goDormant(Component& c) {
    if (!c.live()) return;
    c.life_ = c.life_ == Component::Life::Running ? Component::Life::Dormant : Component::Life::Created;
    for (int id = 0; id < kListCount; ++id) listRemove(static_cast<ListId>(id), c);
    c.onDisable();
}

// Calls only Running components, so one that is listed but has not had its onStart yet is passed
// over. The length is taken once: entries added by a callback wait for the next pass. Walking by
// index matters because such an addition can reallocate the vector.
template <class F>
void Engine::runList(ListId id, F&& call) {
    auto& l = lists_[id];
    size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l.items[i];
        if (c && c->life_ == Component::Life::Running) call(*c);
    }
}

// An onStart may bring more components to life, so batches are taken until none is left. An entry
// is dropped if its component is gone or no longer Starting, for example because it was disabled
// while it waited.
void Engine::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->life_ != Component::Life::Starting) continue;
            // Set before the call, so that onStart already runs as a Running component and a
            // duplicate entry is skipped.
            c->life_ = Component::Life::Running;
            c->onStart();
        }
    }
}

void Engine::runGui() {
    runList(kListGui, [](Component& c) { c.onGui(); });
}

void Engine::broadcastFocus(bool focused) {
    runList(kListFocus, [focused](Component& c) { c.onFocus(focused); });
}

void Engine::broadcastPause(bool paused) {
    runList(kListFocus, [paused](Component& c) { c.onPause(paused); });
}

// Repeating the current state does nothing, so modules and components hear each change once. While
// in the background, frame returns at once and game time stands still.
void Engine::setInBackground(bool inBackground) {
    if (inBackground == inBackground_) return;
    inBackground_ = inBackground;
    for (auto& m : modules_) m->onBackground(inBackground);
    broadcastPause(inBackground);
}

// ---- the frame ----

void Engine::step(int frames) {
    // A quit request made in one frame stops the frames after it; the current one runs to its end.
    for (int i = 0; i < frames && !quitRequested_; ++i) frame(config_.frameTime);
}

void Engine::advance(double seconds) {
    // Rounds to the nearest whole frame: with a frameTime of 0.1, 0.26 seconds gives 3 frames and
    // 0.24 gives 2. Negative times give none.
    int frames = static_cast<int>(seconds / config_.frameTime + 0.5);
    step(std::max(frames, 0));
}

void Engine::frame(double realDelta) {
    if (inBackground_) return;
    auto& t = time_;
    realDelta = std::max(0.0, realDelta);
    const double capped = std::min<double>(realDelta, config_.maxDeltaTime);
    t.unscaledDeltaTime = static_cast<float>(capped);
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.unscaledTime += capped;
    t.realtime += realDelta;
    t.time += capped * t.timeScale;
    ++t.frameCount;

    // 1. input, native messages
    for (auto& m : modules_) m->onInput();
    // After onInput, so that a message a module queues there arrives in the same frame.
    deliverNativeMessages();

    // 2. physics
    runPendingStarts();
    if (t.fixedDeltaTime > 0) {
        // Physics advances in fixed steps paid for from this store. With fixedDeltaTime 0.02 and a
        // frame of 0.05, two steps run and 0.01 stays for the next frame.
        t.physicsAccumulator += t.deltaTime;
        int steps = 0;
        const float frameDelta = t.deltaTime;
        // The small tolerance keeps rounding from delaying a step that is due. fixedDeltaTime is
        // read again each time round because a callback may change it, even to 0.
        while (t.fixedDeltaTime > 0 && t.physicsAccumulator + 1e-12 >= t.fixedDeltaTime &&
               steps < config_.maxPhysicsStepsPerFrame) {
            const float dt = t.fixedDeltaTime;
            t.physicsAccumulator -= dt;
            ++steps;
            t.inPhysicsStep = true;
            // Callbacks that read deltaTime inside a step see the step length; the frame's own
            // value is put back after each step.
            t.deltaTime = dt;
            t.fixedTime += dt;
            runList(kListPhysics, [](Component& c) { c.onPhysicsStep(); });
            for (auto& m : modules_) m->onPhysicsStep(dt);
            scheduler_->resumeAfterPhysicsStep();
            t.inPhysicsStep = false;
            t.deltaTime = frameDelta;
        }
        // A backlog the cap left over is dropped rather than carried into later frames.
        if (steps == config_.maxPhysicsStepsPerFrame && t.physicsAccumulator > t.fixedDeltaTime)
            t.physicsAccumulator = 0;
    } else {
        t.physicsAccumulator = 0;
    }

    // 3. gestures, starts
    for (auto& m : modules_) m->onGestures();
    // Components that went live during physics or gestures get their onStart before their first
    // onFrame. One that goes live later in the frame waits for the next frame's starts.
    runPendingStarts();

    // 4. per-frame work
    runList(kListFrame, [](Component& c) { c.onFrame(); });
    // Routines resume after every onFrame of this frame, and delayed calls follow them.
    scheduler_->resumeFrame();
    runDelayedCalls();
    for (auto& m : modules_) m->onAfterFrame();

    // 5. late frame, render, end of frame
    runList(kListLate, [](Component& c) { c.onLateFrame(); });
    for (auto& m : modules_) m->onRender();
    scheduler_->resumeEndOfFrame();

    // 6. destroys, scene changes
    runDestroys();
    runSceneOps();
    // No list is being walked at this point, and the destroys and unloads above have just left
    // their holes.
    compactLists();
    for (auto& m : modules_) m->onFrameEnd();
}

// The count is fixed up front, so calls added by a called method wait for a later frame. Entries
// whose target has died are removed at the end along with the finished ones.
void Engine::runDelayedCalls() {
    const double now = time_.time;
    size_t n = delayedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = delayedCalls_[i].target.get();
        if (!c || now + 1e-7 < delayedCalls_[i].due) continue;
        // Copied because the called method may add delayed calls and so reallocate the vector.
        std::string method = delayedCalls_[i].method;
        float repeat = delayedCalls_[i].repeat;
        // The next time counts from the planned one, not from now, so late frames do not make the
        // rhythm drift. A call due at 1.0 with repeat 0.5 that runs at 1.1 is due again at 1.5.
        if (repeat > 0)
            delayedCalls_[i].due += repeat;
        else
            delayedCalls_[i].target.reset();
        if (const MethodInfo* m = c->type_->method(method)) m->call(*c, Value());
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
}

void Engine::deliverNativeMessages() {
    // The queue is emptied before delivery, so a message queued by a receiver waits for the next
    // frame.
    auto queue = std::move(nativeMessages_);
    nativeMessages_.clear();
    for (auto& m : queue) {
        // find returns active objects only, so a message to an inactive object also ends in the
        // warning.
        SceneObject* o = find(m.object);
        if (!o) {
            logWarning("native message ", m.method, " for missing object ", m.object);
            continue;
        }
        o->sendMessage(m.method, Value(m.arg));
    }
}

void Engine::queueNativeMessage(std::string objectName, std::string method, std::string arg) {
    nativeMessages_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

// ---- objects ----

Scene& Engine::persistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>();
        persistent_->name_ = "DontDestroyOnLoad";
        persistent_->loaded_ = true;
        persistent_->persistent_ = true;
    }
    return *persistent_;
}

// Prefers the scene with build index 0, then the oldest loaded one. With none loaded it makes an
// empty scene under the main scene's name, so objects can be created without loading any content.
Scene& Engine::activeScene() {
    for (auto& s : scenes_)
        if (s->buildIndex_ == 0) return *s;
    if (!scenes_.empty()) return *scenes_.front();
    auto s = std::make_unique<Scene>();
    s->name_ = config_.mainScene;
    s->buildIndex_ = 0;
    s->loaded_ = true;
    s->serial_ = ++sceneSerial_;
    scenes_.push_back(std::move(s));
    return *scenes_.back();
}

Scene* Engine::sceneByName(std::string_view name) {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

// Hands ownership to the caller and clears the parent, but leaves `scene_` set, which reparent
// relies on. Returns nullptr when neither a parent nor a scene holds the object, as with a tree
// still being built.
std::unique_ptr<SceneObject> Engine::detach(SceneObject& o) {
    auto take = [&o](std::vector<std::unique_ptr<SceneObject>>& v) -> std::unique_ptr<SceneObject> {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == &o) {
                auto owned = std::move(*it);
                v.erase(it);
                return owned;
            }
        return nullptr;
    };
    std::unique_ptr<SceneObject> owned;
    if (o.parent_)
        owned = take(o.parent_->children_);
    else if (o.scene_)
        owned = take(o.scene_->roots_);
    o.parent_ = nullptr;
    return owned;
}

// Moves the object with its whole subtree. Without a new parent it becomes a root of the scene it
// was already in. Every descendant's `scene_` is updated before the activation pass, since that
// pass can run callbacks.
void Engine::reparent(SceneObject& o, SceneObject* newParent) {
    auto owned = detach(o);
    if (!owned) return;
    std::function<void(SceneObject&, Scene*)> assign = [&](SceneObject& x, Scene* s) {
        x.scene_ = s;
        for (auto& ch : x.children_) assign(*ch, s);
    };
    if (newParent) {
        owned->parent_ = newParent;
        assign(o, newParent->scene_);
        newParent->children_.push_back(std::move(owned));
        o.updateHierarchyActive(newParent->activeInHierarchy_);
    } else {
        Scene* s = o.scene_ ? o.scene_ : &activeScene();
        assign(o, s);
        s->roots_.push_back(std::move(owned));
        o.updateHierarchyActive(true);
    }
}

void Engine::attachToScene(std::unique_ptr<SceneObject> o, Scene& scene) {
    std::function<void(SceneObject&)> assign = [&](SceneObject& x) {
        x.scene_ = &scene;
        for (auto& ch : x.children_) assign(*ch);
    };
    assign(*o);
    SceneObject* raw = o.get();
    raw->parent_ = nullptr;
    scene.roots_.push_back(std::move(o));
    raw->updateHierarchyActive(true);
}

// The common last step of creating and instantiating: link the tree, set the pose, then activate.
// The pose comes before activation so that the first callbacks already see the final position.
// Under a parent it is set through setPosition and setRotation once the parent is linked; a root
// has no parent, so its local pose is enough.
SceneObject* Engine::place(std::unique_ptr<SceneObject> root, SceneObject* parent,
                           const std::optional<std::pair<Vec3, Quat>>& pose) {
    SceneObject* raw = root.get();
    std::function<void(SceneObject&, Scene*)> assign = [&](SceneObject& x, Scene* s) {
        x.scene_ = s;
        for (auto& ch : x.children_) assign(*ch, s);
    };
    if (parent) {
        raw->parent_ = parent;
        assign(*raw, parent->scene_);
        parent->children_.push_back(std::move(root));
        if (pose) {
            raw->transform().setPosition(pose->first);
            raw->transform().setRotation(pose->second);
        }
        raw->transform().markDirty();
        raw->updateHierarchyActive(parent->activeInHierarchy_);
    } else {
        if (pose) {
            raw->transform().setLocalPosition(pose->first);
            raw->transform().setLocalRotation(pose->second);
        }
        attachToScene(std::move(root), activeScene());
    }
    return raw;
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
    return place(std::move(o), parent, std::nullopt);
}

SceneObject* Engine::instantiate(const Template& t, SceneObject* parent) {
    return place(ContentBuilder::instantiate(*this, t), parent, std::nullopt);
}

SceneObject* Engine::instantiate(const Template& t, SceneObject* parent, bool active) {
    auto root = ContentBuilder::instantiate(*this, t);
    // Set while the tree is still outside any scene, before place runs the activation pass.
    root->setActive(active);
    return place(std::move(root), parent, std::nullopt);
}

SceneObject* Engine::instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent) {
    return place(ContentBuilder::instantiate(*this, t), parent, std::make_pair(position, rotation));
}

SceneObject* Engine::instantiate(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent) {
    const Template* tpl = t.get();
    if (!tpl) {
        logError("cannot instantiate missing template \"", t.path(), "\"");
        return nullptr;
    }
    return instantiate(*tpl, position, rotation, parent);
}

SceneObject* Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
    // A copy is built again from the description the object came from, so one made by createObject
    // has nothing to copy from.
    if (!original.origin_) {
        logError("cannot copy ", original.path(), ": it was not built from content");
        return nullptr;
    }
    return place(ContentBuilder::copy(*this, original), parent, std::make_pair(position, rotation));
}

// Only marks and queues; the object stays valid until runDestroys. The mark makes repeated
// requests harmless. A delayed request does not mark it, so an immediate destroy can still
// overtake it.
void Engine::destroy(SceneObject* object, float delay) {
    if (!object || object->destroyQueued_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), time_.time + delay});
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.push_back(Ref<SceneObject>(object));
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    if (component == component->object_->transform_) {
        logError("a transform cannot be destroyed on its own: ", component->object_->path());
        return;
    }
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

// Always moves the whole tree, since only roots belong to a scene directly: asking for a child
// keeps its topmost ancestor and everything below it. No activation pass runs, so the components
// do not notice the move.
void Engine::keepAcrossLoads(SceneObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    if (object->persistent_) return;
    Scene& keep = persistentScene();
    auto owned = detach(*object);
    if (!owned) return;
    std::function<void(SceneObject&)> assign = [&](SceneObject& x) {
        x.scene_ = &keep;
        x.persistent_ = true;
        for (auto& ch : x.children_) assign(*ch);
    };
    assign(*object);
    keep.roots_.push_back(std::move(owned));
}

// Runs the end-of-life callbacks for a subtree without freeing anything. The tree is deactivated
// first, then onDestroy goes from parent to children.
void Engine::teardown(SceneObject& o) {
    // Everything below goes too: mark it first so that no callback wakes any of it again.
    std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
        x.destroyQueued_ = true;
        for (auto& ch : x.children_) mark(*ch);
    };
    mark(o);
    if (o.activeInHierarchy_) o.updateHierarchyActive(false);
    std::function<void(SceneObject&)> destroyed = [&](SceneObject& x) {
        // Indexed loops, because an onDestroy may add components or children and invalidate
        // iterators.
        for (size_t i = 0; i < x.components_.size(); ++i) {
            Component* c = x.components_[i].get();
            scheduler_->stopAll(*c);
            if (c == x.transform_) continue;
            // Read before the state changes. Only a component that had been created gets an
            // onDestroy, and Destroyed is set before the call so that goLive ignores it from then
            // on.
            const bool created = c->created();
            c->life_ = Component::Life::Destroyed;
            if (created) c->onDestroy();
        }
        for (size_t i = 0; i < x.children_.size(); ++i) destroyed(*x.children_[i]);
    };
    destroyed(o);
}

void Engine::teardownComponent(Component& c) {
    goDormant(c);
    scheduler_->stopAll(c);
    const bool created = c.created();
    c.life_ = Component::Life::Destroyed;
    if (created) c.onDestroy();
}

void Engine::deleteObject(SceneObject& o) {
    // The subtree is freed when `owned` goes out of scope; by then its callbacks must have run in
    // teardown.
    auto owned = detach(o);
}

void Engine::runDestroys() {
    // Delayed requests that have come due join the normal queue. Those whose object died in the
    // meantime are dropped by the erase below.
    for (auto& d : delayedDestroys_)
        if (d.object && time_.time + 1e-7 >= d.due) {
            destroy(d.object.get());
            d.object.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    // Callbacks may queue further destroys, so batches are taken until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            teardownComponent(*c);
            auto& v = c->object_->components_;
            for (auto it = v.begin(); it != v.end(); ++it)
                if (it->get() == c) {
                    // Moved out before the erase, so the component's destructor runs when the list
                    // no longer contains it.
                    auto owned = std::move(*it);
                    v.erase(it);
                    break;
                }
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs) {
            SceneObject* o = r.get();
            if (!o) continue;
            teardown(*o);
        }
        // Frees only after the whole batch has been torn down, so callbacks can still reach other
        // objects of the batch. The references are read again because freeing a parent also frees
        // a queued child.
        for (auto& r : objs)
            if (SceneObject* o = r.get()) deleteObject(*o);
    }
}

// ---- scenes ----

const SceneDesc* Engine::sceneDesc(std::string_view name) {
    auto it = sceneDescs_.find(name);
    if (it != sceneDescs_.end()) return it->second.get();
    std::vector<std::string> errors;
    auto desc = content_.loadScene(name, &errors);
    for (auto& e : errors) logError(e);
    auto* raw = desc.get();
    // A failed load is cached as nullptr too, so the file is not read again and its errors are
    // logged once.
    sceneDescs_.emplace(std::string(name), std::move(desc));
    return raw;
}

// Single mode unloads the other scenes first but keeps the persistent one. The new scene is
// registered before its objects are built.
Scene* Engine::buildScene(const SceneDesc& desc, LoadMode mode) {
    if (mode == LoadMode::Single) unloadAllScenes(true);
    auto scene = std::make_unique<Scene>();
    scene->name_ = desc.name;
    scene->buildIndex_ = desc.name == config_.mainScene ? 0 : -1;
    scene->loaded_ = true;
    scene->serial_ = ++sceneSerial_;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    auto roots = ContentBuilder::buildScene(*this, desc);
    std::vector<SceneObject*> built;
    for (auto& r : roots) {
        built.push_back(r.get());
        std::function<void(SceneObject&)> assign = [&](SceneObject& x) {
            x.scene_ = raw;
            for (auto& ch : x.children_) assign(*ch);
        };
        assign(*r);
        raw->roots_.push_back(std::move(r));
    }
    // Every object of the file exists before the first of them wakes up.
    for (SceneObject* o : built)
        if (o->scene_ == raw && !o->destroyQueued_) o->updateHierarchyActive(true);
    return raw;
}

Scene* Engine::loadSceneNow(std::string_view name, LoadMode mode) {
    const SceneDesc* desc = sceneDesc(name);
    if (!desc) {
        logError("scene \"", name, "\" cannot be loaded");
        return nullptr;
    }
    return buildScene(*desc, mode);
}

// Due in the current frame, so the load happens at that frame's end, whereas loadSceneAsync waits
// one frame longer: asked for in frame 10, it runs at the end of frame 11.
void Engine::loadScene(std::string_view name, LoadMode mode) {
    sceneOps_.push_back(
        {SceneOp::Load, std::string(name), mode, std::make_shared<AsyncState>(), time_.frameCount});
}

AsyncOp Engine::loadSceneAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<AsyncState>();
    sceneOps_.push_back({SceneOp::Load, std::string(name), mode, op, time_.frameCount + 1});
    return op;
}

// With two scenes of the name loaded, two calls queue two unloads. A third finds 2 loaded against
// 2 pending and instead cancels the first queued load of that name, returning an operation that is
// already done. With nothing to unload or cancel it returns nullptr.
AsyncOp Engine::unloadSceneAsync(std::string_view name) {
    // Each call unloads one more loaded scene of this name (pieces of one name can be loaded twice).
    int loaded = 0, pending = 0;
    for (auto& s : scenes_) loaded += s->name_ == name && s->loaded_;
    for (auto& op : sceneOps_) pending += op.kind == SceneOp::Unload && op.name == name;
    if (loaded > pending) {
        auto op = std::make_shared<AsyncState>();
        sceneOps_.push_back({SceneOp::Unload, std::string(name), LoadMode::Additive, op, time_.frameCount});
        return op;
    }
    for (auto it = sceneOps_.begin(); it != sceneOps_.end(); ++it)
        if (it->kind == SceneOp::Load && it->name == name) {
            it->op->cancelled = true;
            it->op->done = true;
            sceneOps_.erase(it);
            auto op = std::make_shared<AsyncState>();
            op->done = true;
            op->progress = 1;
            return op;
        }
    return nullptr;
}

void Engine::runSceneOps() {
    const uint64_t frame = time_.frameCount;
    // The entry being handled has already left the queue, so a Single load does not cancel itself
    // when unloadAllScenes cancels the loads still waiting. Those finish as done without being
    // marked failed.
    takeDue(sceneOps_, frame, [&](SceneOp& op) {
        if (op.kind == SceneOp::Load) {
            if (!op.op->cancelled && !loadSceneNow(op.name, op.mode)) op.op->failed = true;
        } else {
            for (auto& s : scenes_)
                if (s->name_ == op.name) {
                    unloadSceneNow(*s);
                    // unloadSceneNow erases from `scenes_`, so the loop must not go on.
                    break;
                }
        }
        op.op->progress = 1;
        op.op->done = true;
        runDestroys();  // objects destroyed by the callbacks of a load or unload go now too
    });
    takeDue(templateLoads_, frame, [&](TemplateLoad& load) {
        TemplateRequest& req = *load.request;
        req.result = loadTemplate(req.path);
        req.failed = req.result == nullptr;
        req.progress = 1;
        req.done = true;
    });
}

// Clearing `loaded_` first keeps unloadSceneAsync from counting this scene while its callbacks
// run. Queued destroys are carried out before the roots are freed. The persistent scene is only
// emptied, because it is not held in `scenes_`.
void Engine::unloadSceneNow(Scene& scene) {
    scene.loaded_ = false;
    for (size_t i = 0; i < scene.roots_.size(); ++i) teardown(*scene.roots_[i]);
    runDestroys();
    scene.roots_.clear();
    if (&scene == persistent_.get()) return;
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void Engine::unloadAllScenes(bool keepPersistent) {
    for (auto& op : sceneOps_)
        if (op.kind == SceneOp::Load) op.op->cancelled = true;
    while (!scenes_.empty()) unloadSceneNow(*scenes_.front());
    if (!keepPersistent && persistent_) unloadSceneNow(*persistent_);
}

// ---- lookups ----

void Engine::forEachObject(const std::function<bool(SceneObject&)>& fn) const {
    std::function<bool(SceneObject&)> visit = [&](SceneObject& o) {
        if (!fn(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i)
            if (!visit(*o.children_[i])) return false;
        return true;
    };
    for (auto& s : scenes_)
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (!visit(*s->roots_[i])) return;
    if (persistent_)
        for (size_t i = 0; i < persistent_->roots_.size(); ++i)
            if (!visit(*persistent_->roots_[i])) return;
}

// Finds only objects active in the hierarchy. A plain name matches at any depth, first in visiting
// order; with a "/" the first step must name a root, so "Canvas/Coins" looks for Coins below a
// root called Canvas. A root without a matching active child does not end the search.
SceneObject* Engine::find(std::string_view nameOrPath) const {
    SceneObject* found = nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
        auto search = [&](const Scene& s) {
            for (auto& r : s.roots_)
                if (r->name_ == first)
                    if (SceneObject* c = r->findChild(rest); c && c->activeInHierarchy_) return c;
            return static_cast<SceneObject*>(nullptr);
        };
        for (auto& s : scenes_)
            if ((found = search(*s))) return found;
        return persistent_ ? search(*persistent_) : nullptr;
    }
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy_ && o.name_ == nameOrPath) found = &o;
        return found == nullptr;
    });
    return found;
}

size_t Engine::objectCount() const {
    size_t n = 0;
    forEachObject([&](SceneObject&) {
        ++n;
        return true;
    });
    return n;
}

// ---- resources ----

const Template* Engine::loadTemplate(std::string_view path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second.get();
    std::vector<std::string> errors;
    auto t = content_.loadTemplate(path, &errors);
    for (auto& e : errors) logError(e);
    const Template* raw = t.get();
    templates_.emplace(std::string(path), std::move(t));
    return raw;
}

// Loads at the end of the next frame in runSceneOps, which fills in the shared request; the caller
// polls its `done` and `failed`.
std::shared_ptr<Engine::TemplateRequest> Engine::loadTemplateAsync(std::string_view path) {
    auto req = std::make_shared<TemplateRequest>();
    req->path = std::string(path);
    templateLoads_.push_back({req, time_.frameCount + 1});
    return req;
}

void Engine::unloadUnusedResources() {
    // Templates stay cached: they are small and the pools keep using them.
    ++unloadUnusedCalls_;
}

// ---- modules ----

static std::vector<ModuleEntry>& moduleEntries() {
    // Created on first use, so modules can register from static initialisers in other source files
    // whatever order those run in.
    static std::vector<ModuleEntry> entries;
    return entries;
}
void ModuleRegistry::add(ModuleEntry entry) {
    moduleEntries().push_back(std::move(entry));
}
const std::vector<ModuleEntry>& ModuleRegistry::entries() {
    return moduleEntries();
}

}  // namespace sky
