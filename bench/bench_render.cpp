// A frame of the presentation layer: 500 shapes and 100 labels drawn offscreen at 1280x720 with the
// software renderer; 300 sprites of four drawings (SVG) through a world camera, their batches merged
// into shared draw calls or each drawn alone; and the visibility pass alone (what a headless frame
// pays). The Time column is the time of one frame; `batches` counts the draw calls of a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/UI.h"

using namespace sky;

namespace {

// The scene shared by the offscreen and the headless benchmark, so the difference between the two
// is the cost of drawing the picture.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<UILabel*> labels;

    Scene() {
        EngineConfig cfg;
        cfg.loadMainScene = false;
        engine = std::make_unique<Engine>(cfg);
        auto* cam = engine->createObject("Camera")->addComponent<Camera>();
        // Half the height of the view: 720 units high and, at 1280x720, 1280 wide, so one unit is
        // one pixel and the positions below spread over the whole picture.
        cam->orthographicSize = 360;
        // A fixed seed gives the same scene on every run. Each call to Random::range moves the
        // sequence on, so adding, dropping or reordering one changes all the values after it and
        // makes older timings hard to compare.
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
            // The fourth kind's outline has a notch at (10, 0), so it is a concave polygon and
            // cannot be filled as a simple fan from any corner.
            s->points = {{-30, -20}, {30, -20}, {10, 0}, {30, 20}, {-30, 20}};
            s->color = {Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f), 1};
            // Shapes use orders 0 to 6 and labels order 10, which keeps the text apart from the
            // shapes in sorting.
            s->sortingOrder = i % 7;
            if (i % 5 == 0) s->outlineWidth = 2;
        }
        for (int i = 0; i < 100; ++i) {
            auto* o = engine->createObject("label");
            o->transform().setPosition({Random::range(-560.0f, 560.0f), Random::range(-340.0f, 340.0f), 0});
            auto* l = o->addComponent<UILabel>();
            l->fontSize = 24;
            // Half the labels mix Chinese characters with digits: label 3 reads "距离 111 米" and
            // label 2 reads "+74".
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
        // With 100 labels, frame * 100 + i never repeats a number within a run: label 7 shows 307
        // in frame 3 and 407 in frame 4. So every label has new text in every frame.
        if (changeText)
            for (size_t i = 0; i < s.labels.size(); ++i)
                s.labels[i]->setFormat("+{0}", frame * 100 + static_cast<int>(i));
        s.engine->step();
        Image img = renderToImage(1280, 720);
        benchmark::DoNotOptimize(img.rgba.data());
        ++frame;
    }
    // Read after the loop, so the counters describe the last picture and are not sums over the
    // iterations.
    auto& st = RenderModule::current()->lastStats();
    state.counters["batches"] = static_cast<double>(st.batches);
    state.counters["triangles"] = static_cast<double>(st.triangles);
}
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(1)->ArgNames({"newText"})->Unit(benchmark::kMillisecond);

// Four small drawings in the house's manner: a coin, a leaf, a stone and a cloud.
const test::TempFolder& drawings() {
    static const test::TempFolder folder("skyburrow-bench-art");
    static bool written = false;
    // The benchmark runs once for each argument; the flag lets the later runs use the files
    // already written.
    if (!written) {
        written = true;
        folder.write("physics.json", R"({"gravity": [0, -490.5], "noCollision": []})");
        // The shared start of each drawing's opening tag. It ends in a space because the width and
        // height attributes are joined straight on to it.
        const char* head = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
        folder.write("art/Coin.svg", std::string(head) + R"(width="32" height="32">
          <circle cx="16" cy="16" r="14" fill="#f2c230" stroke="#5a3d10" stroke-width="2"/>
          <circle cx="12" cy="11" r="4" fill="#fff3b0"/></svg>)");
        folder.write("art/Leaf.svg", std::string(head) + R"(width="40" height="24">
          <path d="M2 12 Q20 -4 38 12 Q20 28 2 12 Z" fill="#4f9a3a" stroke="#1f3a16" stroke-width="2"/>
          <path d="M4 12 L36 12" stroke="#9fd36a" stroke-width="1.5"/></svg>)");
        folder.write("art/Stone.svg", std::string(head) + R"(width="56" height="40">
          <path d="M4 36 L10 10 L30 3 L50 12 L53 36 Z" fill="#8c8f99" stroke="#2b2d33" stroke-width="2.5"/>
          <path d="M14 14 L28 8 L40 13" fill="none" stroke="#c9ccd6" stroke-width="2"/></svg>)");
        folder.write("art/Cloud.svg", std::string(head) + R"(width="80" height="40">
          <path d="M10 34 Q0 20 16 18 Q18 4 36 8 Q50 0 60 14 Q80 14 72 34 Z" fill="#ffffff"
                stroke="#7aa0c8" stroke-width="2"/></svg>)");
    }
    return folder;
}

// 300 sprites of the drawings over the world camera's view, half of them turned, in three sorting
// orders, mixed.
void BM_OffscreenSprites(benchmark::State& state) {
    EngineConfig cfg;
    cfg.loadMainScene = false;
    cfg.contentDir = drawings().dir();
    Engine engine(cfg);
    auto* cam = engine.createObject("Camera")->addComponent<Camera>();
    // Half the height again: 360 units fill 720 pixels, so each unit is drawn two pixels wide.
    cam->orthographicSize = 180;
    Random::seed(11);
    const char* paths[] = {"art/Coin", "art/Leaf", "art/Stone", "art/Cloud"};
    for (int i = 0; i < 300; ++i) {
        auto* o = engine.createObject("sprite");
        o->transform().setPosition({Random::range(-320.0f, 320.0f), Random::range(-180.0f, 180.0f), 0});
        if (i % 2) o->transform().setEulerAngles({0, 0, Random::range(-30.0f, 30.0f)});
        auto* s = o->addComponent<SpriteRenderer>();
        s->sprite = Sprite::load(paths[i % 4]);
        // The order changes after every seven sprites while the drawing changes with each one, so
        // all four drawings occur in each order. Sprites 14 to 20 have order 2 and sprite 21 is
        // back at 0.
        s->sortingOrder = (i / 7) % 3;
    }
    // Argument 1 merges batches and 0 draws each alone; the scene is the same for both, so the
    // difference comes from merging.
    RenderModule::current()->setMergeBatches(state.range(0) != 0);
    engine.step();
    for (auto _ : state) {
        engine.step();
        Image img = renderToImage(1280, 720);
        benchmark::DoNotOptimize(img.rgba.data());
    }
    auto& st = RenderModule::current()->lastStats();
    state.counters["batches"] = static_cast<double>(st.batches);
    state.counters["triangles"] = static_cast<double>(st.triangles);
}
BENCHMARK(BM_OffscreenSprites)->Arg(0)->Arg(1)->ArgNames({"merged"})->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
    Scene s;
    // No picture is asked for here, so nothing is rasterised.
    for (auto _ : state) s.engine->step();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
