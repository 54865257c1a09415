// Frame cost of motion and effects: tweens, animators with events, particle systems and trails.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Trail.h"
#include "engine/render/DrawList.h"

using namespace sky;

namespace {
EngineConfig bare() {
    EngineConfig c;
    c.loadMainScene = false;
    return c;
}
}  // namespace

// N transforms each with a looping move and scale tween: the tween step per frame.
static void BM_TweenFrame(benchmark::State& state) {
    Engine e(bare());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform& t = e.createObject("T")->transform();
        Tweens::moveLocal(t, {100, 50, 0}, 1).loops(-1, LoopType::PingPong);
        Tweens::scale(t, {2, 2, 2}, 0.7f).loops(-1);
    }
    for (auto _ : state) e.step(1);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// Making and killing short tweens, as menus and popups do all the time.
static void BM_TweenChurn(benchmark::State& state) {
    Engine e(bare());
    Transform& t = e.createObject("Popup")->transform();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) Tweens::punchScale(t, {0.5f, 0.5f, 0}, 0.3f);
        e.step(1);
        Tweens::killAll(t.object());
    }
}
BENCHMARK(BM_TweenChurn);

// N animators in a looping state with four events a loop.
static void BM_AnimatorFrame(benchmark::State& state) {
    Engine e(bare());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = e.createObject("Rider");
        auto* a = o->addComponent<Animator>();
        AnimatorState s;
        s.name = "Run";
        s.length = 0.5f;
        s.loop = true;
        for (int k = 0; k < 4; ++k) s.events.push_back({0.1f * k + 0.05f, "Step", {}});
        a->states = {s};
        o->setActive(false);
        o->setActive(true);
    }
    for (auto _ : state) e.step(1);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(500);

// Particle systems at 200 live particles each: simulation and drawing.
static void BM_ParticleFrame(benchmark::State& state) {
    Engine e(bare());
    const int n = static_cast<int>(state.range(0));
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < n; ++i) {
        auto* ps = e.createObject("Dust")->addComponent<ParticleSystem>();
        ps->rateOverTime = 200;
        ps->startLifetime = 1;
        ps->gravity = {0, -300};
        ps->colorOverLifetime = Color{1, 1, 1, 0};
        systems.push_back(ps);
    }
    e.step(60);
    DrawList list;
    for (auto _ : state) {
        e.step(1);
        list.clear();
        for (auto* ps : systems) ps->draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * n * 200);
}
BENCHMARK(BM_ParticleFrame)->Arg(10)->Arg(50);

// Smooth and smoke trails behind moving objects.
static void BM_TrailFrame(benchmark::State& state) {
    Engine e(bare());
    std::vector<Trail*> trails;
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = e.createObject("Mover");
        if (i % 2)
            trails.push_back(o->addComponent<SmoothTrail>());
        else
            trails.push_back(o->addComponent<SmokeTrail>());
        Tweens::moveLocal(o->transform(), {2000, 300, 0}, 3).loops(-1, LoopType::PingPong);
    }
    e.step(60);
    DrawList list;
    for (auto _ : state) {
        e.step(1);
        list.clear();
        for (auto* t : trails) t->draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_TrailFrame);

BENCHMARK_MAIN();
