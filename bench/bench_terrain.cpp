// Terrain streaming: the cost of one terrain piece (reading its file, building it, and the frame in
// which it places itself and starts its spawn plan), and the frames of a run while pieces stream in
// and out behind a dragon flying at 700 units a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "dragon/Kulka.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"
#include "screens/IntManager.h"
#include "services/DataCR.h"

namespace {

const char* const kPiece = "W2_T_Z2_L1";  // a hard piece with many spawners

// The main scene with a run on, and a dragon that the benchmark moves by hand.
struct Run {
    sky::test::HeadlessGame game;
    Kulka* dragon = nullptr;

    Run() {
        sky::Log::setEcho(false);
        game.step();
        DataCR::instance->Tutorial = true;
        Master& m = *Master::instance;
        m.intManagerSkr->PodstronT = IntManager::kRunPage;
        m.StartSinlePlay();
        sky::SceneObject* o = game.engine().createObject("Dragon");
        o->addComponent<sky::Rigidbody>()->setGravityScale(0);
        dragon = o->addComponent<Kulka>();
        game.stepUntil([&] { return m.Player.get() == &dragon->transform(); }, 2);
        dragon->getComponent<sky::Rigidbody>()->setVelocity({0, 0});
    }
    ~Run() { sky::Log::setEcho(true); }
};

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// Reading and decoding the piece's file (the engine does it once per name and keeps the result).
static void BM_TerrainPieceParse(benchmark::State& state) {
    sky::ContentLoader loader(SKY_CONTENT_DIR);
    for (auto _ : state) benchmark::DoNotOptimize(loader.loadScene(kPiece));
}
BENCHMARK(BM_TerrainPieceParse)->Unit(benchmark::kMillisecond);

// Building the piece and the frame in which it joins the run: placement, hand-over, the start of its
// spawn plan and its colliders entering the physics world; then its unload, outside the timing.
static void BM_TerrainPieceBuildPlaceSpawn(benchmark::State& state) {
    Run run;
    sky::Engine& e = run.game.engine();
    Master& m = *Master::instance;
    m.Dystans = 300;  // three waves
    m.TempLewelExp = 6;
    e.loadSceneNow(kPiece, sky::LoadMode::Additive);  // the file is read once, as in a run
    e.unloadSceneAsync(kPiece);
    run.game.step(2);
    double frameOnly = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        run.game.step();
        frameOnly += msSince(t0);
        auto t = std::chrono::steady_clock::now();
        e.loadSceneNow(kPiece, sky::LoadMode::Additive);
        run.game.step();
        state.SetIterationTime(msSince(t) / 1000);
        m.TerenyNazwaSceny.push_back(kPiece);
        state.PauseTiming();
        m.Wrogowie.clear();
        m.Wozy.clear();
        m.WrogNaKoniu.clear();
        m.UsunWszystkiTereny();
        if (sky::SpawnPool* pool = sky::PoolManager::get("P")) pool->despawnAll();
        run.game.step(2);
        state.ResumeTiming();
        ++n;
    }
    state.counters["plain_frame_ms"] = frameOnly / std::max(n, 1);
}
BENCHMARK(BM_TerrainPieceBuildPlaceSpawn)->UseManualTime()->Unit(benchmark::kMillisecond);

// A run of 60 seconds of frames at 700 units a second: every frame timed, with the longest, the 99th
// percentile and the longest frame in which a piece arrived.
static void BM_RunWhilePiecesStream(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        Master& m = *Master::instance;
        std::vector<double> frames;
        double longestWithPiece = 0;
        int pieces = 0;
        float x = 0;
        for (int i = 0; i < 60 * 60; ++i) {
            x += 700.0f / 60;
            run.dragon->transform().setPosition({x, 200, 0});
            const sky::Vec3 end = m.PozKoniec;
            auto t = std::chrono::steady_clock::now();
            run.game.step();
            const double ms = msSince(t);
            frames.push_back(ms);
            if (!(m.PozKoniec == end)) {
                ++pieces;
                longestWithPiece = std::max(longestWithPiece, ms);
            }
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["pieces"] = pieces;
        state.counters["mean_ms"] = std::accumulate(frames.begin(), frames.end(), 0.0) / frames.size();
        state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["max_ms"] = sorted.back();
        state.counters["max_with_piece_ms"] = longestWithPiece;
        state.counters["scenes_loaded_at_end"] =
            static_cast<double>(run.game.engine().loadedScenes().size() - 1);
    }
}
BENCHMARK(BM_RunWhilePiecesStream)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
