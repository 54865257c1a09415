// Frame cost of the engine core: callbacks, routines, pools and template instantiation.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "engine/testing/TempFolder.h"

using namespace sky;

namespace {
// A cheap component with both a frame and a physics callback, so the timings show the engine's
// cost of calling them rather than work done inside.
struct Busy : Component {
    float x = 0;
    void onFrame() override { x += 1; }
    void onPhysicsStep() override { x -= 0.5f; }
    // Never finishes: it waits for the next frame again and again, so each routine started stays
    // alive and costs one resume a frame.
    Routine loop() {
        for (;;) co_await NextFrame{};
    }
};
}  // namespace
SKY_COMPONENT(Busy) {}

// A content folder with a pool of one small template and a 50-object template; it goes when the
// program ends.
static std::filesystem::path benchContent() {
    // Static, so the benchmarks that call this share one folder; each call writes the same files
    // over again.
    static const test::TempFolder folder("skyburrow-bench-content");
    folder.write("scenes/Main.json", R"({"objects": [{"name": "Pool", "components": [
        {"type": "SpawnPool", "poolName": "P", "prefabs": [{"prefab": "Prefab/Small", "preload": 4}]}]}]})");
    folder.write("Prefab/Small.json", R"({"name": "Small", "components": [{"type": "Busy"}],
        "children": [{"name": "A", "components": [{"type": "Busy"}]}]})");
    // 50 objects: a root with 7 branches of 7 leaves, each with a component.
    std::string big = R"({"name": "Big", "components": [{"type": "Busy"}], "children": [)";
    // Each branch is one object with 6 leaves under it, so with the root the template has 1 + 7 *
    // (1 + 6) = 50 objects.
    for (int b = 0; b < 7; ++b) {
        big +=
            (b ? "," : "") + std::string(R"({"name": "B", "components": [{"type": "Busy"}], "children": [)");
        for (int l = 0; l < 6; ++l)
            big += (l ? "," : "") + std::string(R"({"name": "L", "components": [{"type": "Busy"}]})");
        big += "]}";
    }
    big += "]}";
    folder.write("Prefab/Big.json", big);
    return folder.dir();
}

static void BM_FrameWith2000ComponentsAnd200Routines(benchmark::State& state) {
    EngineConfig cfg;
    cfg.loadMainScene = false;
    Engine e(cfg);
    for (int i = 0; i < 2000; ++i) {
        auto* b = e.createObject("Busy")->addComponent<Busy>();
        // Only the first 200 of the 2000 components run a routine.
        if (i < 200) b->startRoutine(b->loop());
    }
    e.step(2);
    for (auto _ : state) e.frame(1.0 / 50);  // one physics step per frame
}
BENCHMARK(BM_FrameWith2000ComponentsAnd200Routines)->Unit(benchmark::kMicrosecond);

static void BM_PoolSpawnDespawn(benchmark::State& state) {
    EngineConfig cfg;
    cfg.contentDir = benchContent();
    Engine e(cfg);
    SpawnPool* pool = PoolManager::get("P");
    const Template* t = e.loadTemplate("Prefab/Small");
    // Each spawn is paired with a despawn, so this loop has at most one object out at a time,
    // fewer than the 4 preloaded.
    for (auto _ : state) {
        SceneObject* o = pool->spawn(*t, {1, 2, 0});
        pool->despawn(o);
    }
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kNanosecond);

static void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    EngineConfig cfg;
    cfg.contentDir = benchContent();
    Engine e(cfg);
    const Template* t = e.loadTemplate("Prefab/Big");
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        made.push_back(e.instantiate(*t, {0, 0, 0}, {}));
        state.PauseTiming();
        // Clears up after every 64 copies (3200 objects) with the clock stopped. Without this the
        // scene would grow with the number of iterations, and with the clock running the
        // destruction would count as instantiation.
        if (made.size() == 64) {
            for (auto* o : made) e.destroy(o);
            made.clear();
            e.step();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
