/*
 * Reuses scene objects instead of creating and destroying them. Each pool records its objects in
 * `instances_`, finds them by address through `index_`, and lists the free ones per template in
 * `parked_`; the last two hold positions in `instances_`, which therefore must not be reordered or
 * shrunk. spawn takes a parked object or makes one, and despawn parks it again, both telling its
 * components. Delayed despawns wait in a list that onFrame works through. Pools register under a
 * name for PoolManager to find.
 */
#include "engine/pool/Pool.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace sky {

namespace {
std::map<std::string, Ref<SpawnPool>, std::less<>>& pools() {
    static std::map<std::string, Ref<SpawnPool>, std::less<>> p;
    return p;
}

// Tells every component of the subtree, inactive children included.
void notify(SceneObject& o, bool spawned) {
    // By index, with the size read anew each step, because a hook may add components during the
    // walk.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (spawned)
            c->onSpawned();
        else
            c->onDespawned();
    }
    for (size_t i = 0; i < o.children().size(); ++i) notify(*o.children()[i], spawned);
}
}  // namespace

SpawnPool* PoolManager::get(std::string_view name) {
    auto& p = pools();
    auto it = p.find(name);
    return it == p.end() ? nullptr : it->second.get();
}

void PoolManager::destroyPool(std::string_view name) {
    if (SpawnPool* p = get(name)) {
        Engine::current().destroy(&p->object());
        pools().erase(pools().find(name));
    }
}

void SpawnPool::onCreate() {
    if (poolName.empty()) poolName = object().name();
    if (PoolManager::get(poolName)) logWarning("a second pool named ", poolName, " replaces the first");
    pools()[poolName] = this;
    for (auto& p : prefabs) {
        const Template* t = p.prefab.get();
        if (!t) continue;
        for (int i = 0; i < p.preload; ++i) {
            // Preloaded objects go straight to the parked list; their components hear no
            // onDespawned.
            SceneObject* o = make(*t);
            if (o) parked_[t].push_back(index_[o]);
        }
    }
}

void SpawnPool::onDestroy() {
    auto& p = pools();
    auto it = p.find(poolName);
    // A pool that was replaced by another of the same name must not remove its successor.
    if (it != p.end() && it->second.get() == this) p.erase(it);
}

SceneObject* SpawnPool::make(const Template& t) {
    SceneObject* o = Engine::current().instantiate(t, &object(), false);
    if (!o) return nullptr;
    // Taken before the push, so it is the position the new instance gets.
    index_[o] = instances_.size();
    instances_.push_back({Ref<SceneObject>(o), &t, false, 0});
    return o;
}

SpawnPool::Instance* SpawnPool::instanceOf(const SceneObject* o) {
    auto it = index_.find(o);
    if (it == index_.end()) return nullptr;
    Instance& in = instances_[it->second];
    // `index_` is not cleaned when an object dies, and a new object may get the same address. The
    // stored reference tells the two apart.
    return in.object.get() == o ? &in : nullptr;
}

SceneObject* SpawnPool::spawn(const Template& t, Vec3 position, Quat rotation, SceneObject* parent) {
    SceneObject* o = nullptr;
    auto& parked = parked_[&t];
    // Takes the object parked last. Entries whose object is gone or in use are dropped on the way.
    while (!parked.empty() && !o) {
        Instance& in = instances_[parked.back()];
        parked.pop_back();
        if (in.object && !in.spawned) o = in.object.get();
    }
    // There is no upper limit: an empty list makes the pool grow.
    if (!o) o = make(t);
    if (!o) return nullptr;
    Instance& in = *instanceOf(o);
    in.spawned = true;
    // Goes up at each spawn and each despawn, so a number stands for one single use of the object.
    ++in.generation;
    Transform& tr = o->transform();
    if (parent && tr.parent() != &parent->transform()) tr.setParent(&parent->transform(), false);
    tr.setPosition(position);
    tr.setRotation(rotation);
    // Active before the hooks run; despawn mirrors this by telling the components before it
    // deactivates.
    o->setActive(true);
    notify(*o, true);
    return o;
}

SceneObject* SpawnPool::spawn(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent) {
    const Template* tpl = t.get();
    if (!tpl) {
        logError("pool ", poolName, ": cannot spawn missing template \"", t.path(), "\"");
        return nullptr;
    }
    return spawn(*tpl, position, rotation, parent);
}

SceneObject* SpawnPool::spawn(std::string_view prefabName, Vec3 position, Quat rotation,
                              SceneObject* parent) {
    // Compares with the name of the template's root object, not its path; the first match wins.
    for (auto& p : prefabs)
        if (const Template* t = p.prefab.get(); t && t->root().name == prefabName)
            return spawn(*t, position, rotation, parent);
    logError("pool ", poolName, " has no prefab named ", prefabName);
    return nullptr;
}

void SpawnPool::despawn(SceneObject* o) {
    if (!o) return;
    Instance* in = instanceOf(o);
    if (!in) {
        // Not one of this pool's objects: it is only switched off, with no hooks and no parking.
        o->setActive(false);
        return;
    }
    // A second despawn does nothing, so an object is not parked twice.
    if (!in->spawned) return;
    in->spawned = false;
    ++in->generation;
    // What the object hears can spawn from this pool and move the instances: keep no pointer
    // into them across it.
    const Template* source = in->source;
    notify(*o, false);
    o->setActive(false);
    if (o->parent() != &object()) o->transform().setParent(&transform(), false);
    // Parked last, so a hook that spawns the same template cannot be handed this very object.
    parked_[source].push_back(index_[o]);
}

void SpawnPool::despawn(SceneObject* o, float delay) {
    if (!o) return;
    if (delay <= 0) return despawn(o);
    Instance* in = instanceOf(o);
    // Remembers the current use. If an object spawned as generation 1 is despawned (2) and spawned
    // again (3) before the time is up, the entry with 1 no longer matches and is ignored.
    delayed_.push_back({Ref<SceneObject>(o), Time::time() + delay, in ? in->generation : 0});
}

void SpawnPool::onFrame() {
    if (delayed_.empty()) return;
    const double now = Time::time();
    // Moved out because hooks called below may add new delayed despawns to `delayed_`.
    auto due = std::move(delayed_);
    delayed_.clear();
    for (auto& d : due) {
        SceneObject* o = d.object.get();
        if (!o) continue;
        // The small margin keeps rounding from costing a frame: due at 2.0, an object goes at
        // 1.99999995 already.
        if (now + 1e-7 < d.due) {
            delayed_.push_back(std::move(d));
            continue;
        }
        Instance* in = instanceOf(o);
        if (!in)
            despawn(o);
        else if (in->spawned && in->generation == d.generation)
            despawn(o);
    }
}

void SpawnPool::despawnAll() {
    // Hooks may add instances during the loop; those are reached too, as the size is read each
    // time.
    for (size_t i = 0; i < instances_.size(); ++i)
        if (instances_[i].spawned && instances_[i].object) despawn(instances_[i].object.get());
}

bool SpawnPool::isSpawned(const SceneObject* o) const {
    auto it = index_.find(o);
    if (it == index_.end()) return false;
    const Instance& in = instances_[it->second];
    return in.object.get() == o && in.spawned;
}

int SpawnPool::spawnedCount() const {
    int n = 0;
    // Adds 1 for an instance that is spawned and still exists, so objects destroyed from outside
    // do not count.
    for (auto& in : instances_) n += in.spawned && in.object;
    return n;
}

// Has to stand before the component registration below, whose `prefabs` field is read through it.
template <>
struct FieldCodec<PoolPrefab> {
    static detail::Setter<PoolPrefab> compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("prefab"))
            return ctx.error("expected {\"prefab\": path, \"preload\": n}"), nullptr;
        int preload = 0;
        if (auto it = j.find("preload"); it != j.end()) {
            LoadContext::Scope s(ctx, "preload");
            // The range is checked before the conversion, so 3000000000 is reported instead of
            // being cut to an int. After the error, preload stays 0 and the prefab is still
            // checked.
            if (it->is_number_integer() && detail::fitsWhole<int>(*it) && it->get<int>() >= 0)
                preload = it->get<int>();
            else
                ctx.error("expected a whole number of 0 or more");
        }
        LoadContext::Scope s(ctx, "prefab");
        auto prefab = FieldCodec<TemplateRef>::compile(j["prefab"], ctx);
        if (!prefab) return nullptr;
        return [prefab, preload](PoolPrefab& p, InstanceContext& ic) {
            prefab(p.prefab, ic);
            p.preload = preload;
        };
    }
};

SKY_COMPONENT(SpawnPool) {
    t.field("poolName", &SpawnPool::poolName).field("prefabs", &SpawnPool::prefabs);
}

}  // namespace sky
