// Named pools of reusable objects made from templates.
//
// A `SpawnPool` component on an object (as the template "Prefab/Pool_P" has for the world pool "P")
// names the pool and lists the templates it preloads. Spawning takes a parked instance of a template
// (or makes one), places it, activates it and then tells every component of it, inactive children
// included, that it was spawned; despawning tells them first and then deactivates and parks it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"

namespace sky {

struct PoolPrefab {
    TemplateRef prefab;
    int preload = 0;
};

class SpawnPool : public Component {
public:
    std::string poolName;
    std::vector<PoolPrefab> prefabs;

    // Spawns an instance of `t` at a world pose; under `parent` when one is given, else under the pool.
    SceneObject* spawn(const Template& t, Vec3 position, Quat rotation = {}, SceneObject* parent = nullptr);
    SceneObject* spawn(const TemplateRef& t, Vec3 position, Quat rotation = {},
                       SceneObject* parent = nullptr);
    // Spawns by the template's root name, among the templates this pool lists.
    SceneObject* spawn(std::string_view prefabName, Vec3 position, Quat rotation = {},
                       SceneObject* parent = nullptr);
    // Returns an object to the pool; a second despawn is ignored; an object the pool does not own is
    // only deactivated.
    void despawn(SceneObject* object);
    // Despawns after `delay` seconds of scaled time, unless the object is despawned or spawned again first.
    void despawn(SceneObject* object, float delay);
    void despawnAll();
    bool isSpawned(const SceneObject* object) const;
    int spawnedCount() const;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    struct Instance {
        Ref<SceneObject> object;
        const Template* source = nullptr;
        bool spawned = false;
        uint32_t generation = 0;
    };
    struct Delayed {
        Ref<SceneObject> object;
        double due;
        uint32_t generation;
    };
    Instance* instanceOf(const SceneObject* o);
    SceneObject* make(const Template& t);
    std::vector<Instance> instances_;
    std::unordered_map<const SceneObject*, size_t> index_;
    std::unordered_map<const Template*, std::vector<size_t>> parked_;
    std::vector<Delayed> delayed_;
};

// The pools by name.
class PoolManager {
public:
    // The live pool of this name, or nullptr.
    static SpawnPool* get(std::string_view name);
    static bool exists(std::string_view name) { return get(name) != nullptr; }
    // Destroys the pool's object (and with it every instance) at the end of the frame.
    static void destroyPool(std::string_view name);
};

}  // namespace sky
