// A frame of the presentation layer: 500 shapes and 100 labels drawn offscreen at 1280x720 with the
// software renderer, and the visibility pass alone (what a headless frame pays). The Time column is
// the time of one frame.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UI.h"

using namespace sky;

namespace {

struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<UILabel*> labels;

    Scene() {
        EngineConfig cfg;
        cfg.loadMainScene = false;
        engine = std::make_unique<Engine>(cfg);
        auto* cam = engine->createObject("Camera")->addComponent<Camera>();
        cam->orthographicSize = 360;
        Random::seed(7);
        const ShapeKind kinds[] = {ShapeKind::Rectangle, ShapeKind::Circle, ShapeKind::Capsule,
                                   ShapeKind::Polygon};
        for (int i = 0; i < 500; ++i) {
            auto* o = engine->createObject("shape");
            o->transform().setPosition({Random::range(-640.0f, 640.0f), Random::range(-360.0f, 360.0f), 0});
            o->transform().setEulerAngles({0, 0, Random::range(0.0f, 360.0f)});
            auto* s = o->addComponent<ShapeRenderer>();
            s->shape = kinds[i % 4];
            s->size = {Random::range(10.0f, 80.0f), Random::range(10.0f, 60.0f)};
            s->radius = Random::range(5.0f, 40.0f);
            s->points = {{-30, -20}, {30, -20}, {10, 0}, {30, 20}, {-30, 20}};
            s->color = {Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f), 1};
            s->sortingOrder = i % 7;
            if (i % 5 == 0) s->outlineWidth = 2;
        }
        for (int i = 0; i < 100; ++i) {
            auto* o = engine->createObject("label");
            o->transform().setPosition({Random::range(-560.0f, 560.0f), Random::range(-340.0f, 340.0f), 0});
            auto* l = o->addComponent<UILabel>();
            l->fontSize = 24;
            l->setFormat(i % 2 ? "距离 {0} 米" : "+{0}", i * 37);
            l->sortingOrder = 10;
            labels.push_back(l);
        }
        engine->step();
    }
};

void BM_OffscreenFrame(benchmark::State& state) {
    Scene s;
    const bool changeText = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (changeText)
            for (size_t i = 0; i < s.labels.size(); ++i)
                s.labels[i]->setFormat("+{0}", frame * 100 + static_cast<int>(i));
        s.engine->step();
        Image img = renderToImage(1280, 720);
        benchmark::DoNotOptimize(img.rgba.data());
        ++frame;
    }
    auto& st = RenderModule::current()->lastStats();
    state.counters["batches"] = static_cast<double>(st.batches);
    state.counters["triangles"] = static_cast<double>(st.triangles);
}
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(1)->ArgNames({"newText"})->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.engine->step();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
