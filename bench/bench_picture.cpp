// A picture of the game as the window draws it: the main scene five seconds into a run played by the
// automatic player, each frame stepped and drawn offscreen at 1280x720 with the software renderer.
// The Time column is one frame with its picture; `batches` counts the draw calls of the picture. Set
// SKY_BENCH_CONTENT to a content folder to measure another content (an older one, to compare).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "autoplay/Autoplay.h"
#include "engine/render/Render.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/HeadlessGame.h"

namespace {

void BM_GamePicture(benchmark::State& state) {
    sky::test::GameOptions o;
    if (const char* content = std::getenv("SKY_BENCH_CONTENT")) o.contentDir = content;
    sky::test::HeadlessGame game(o);
    sky::Log::setEcho(false);
    game.step();
    skyburrow::Autoplay::startRun(game.engine());
    skyburrow::Autoplay player;
    for (int i = 0; i < 300; ++i) {
        player.frame();
        game.step();
    }
    for (auto _ : state) {
        player.frame();
        game.step();
        sky::Image img = sky::renderToImage(1280, 720);
        benchmark::DoNotOptimize(img.rgba.data());
    }
    const auto& st = sky::RenderModule::current()->lastStats();
    state.counters["batches"] = static_cast<double>(st.batches);
    state.counters["triangles"] = static_cast<double>(st.triangles);
}

}  // namespace

BENCHMARK(BM_GamePicture)->Unit(benchmark::kMillisecond)->Iterations(120);

BENCHMARK_MAIN();
