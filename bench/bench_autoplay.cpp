// Frame cost of a run played by the automatic player, headless: two minutes of level 1 and into
// the boss zone, every frame timed. Reports the mean, the 99th percentile and the worst frame
// against the 16.7 ms budget of 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "autoplay/Autoplay.h"
#include "engine/testing/HeadlessGame.h"
#include "run/Master.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;

std::vector<double> playRun(uint64_t seed, double seconds) {
    sky::test::GameOptions o;
    o.seed = seed;
    sky::test::HeadlessGame game(o);
    sky::Log::setEcho(false);
    game.step();
    skyburrow::Autoplay::startRun(game.engine());
    skyburrow::Autoplay player;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(seconds * 60) + 1);
    while (game.engine().time().unscaledTime < seconds) {
        const auto t = std::chrono::steady_clock::now();
        player.frame();
        game.step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    sky::Log::setEcho(true);
    return ms;
}

}  // namespace

static void BM_AutoplayRunFrames(benchmark::State& state) {
    std::vector<double> all;
    uint64_t seed = 1;
    for (auto _ : state) {
        std::vector<double> ms = playRun(seed++, 120);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    std::sort(all.begin(), all.end());
    const double mean = std::accumulate(all.begin(), all.end(), 0.0) / static_cast<double>(all.size());
    const double p99 =
        all[std::min(all.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(all.size())))];
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = all.back();
    state.counters["over_budget"] =
        static_cast<double>(std::count_if(all.begin(), all.end(), [](double m) { return m > kBudgetMs; }));
    state.counters["worst_of_budget"] = all.back() / kBudgetMs;
}
BENCHMARK(BM_AutoplayRunFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
