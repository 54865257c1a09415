// Cost of one physics step of a busy stretch of the game (300 bodies: terrain chains, water and
// zone triggers, walking soldiers, kinematic and falling coins, tumbling debris), stepped through the
// engine's physics module and, side by side, the same scene on raw Box2D.
//
// Each iteration builds the scene, lets it run 20 steps, then times 200 steps; the figure is the
// time of one step. "Engine" is the physics module's step (moved transforms taken in, Box2D step,
// poses written to transforms, our overlap pass, contacts dispatched to components); "EngineFrame"
// is a whole headless engine frame with one physics step, for reference. "SideBySide" steps both
// scenes in turn within each iteration and reports both times and their ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace sky;

namespace {

// Seconds: 50 steps make one second, so the warm-up covers 0.4 s of the scene and the timed part 4
// s.
constexpr float kStep = 0.02f;
constexpr int kWarmSteps = 20;
constexpr int kTimedSteps = 200;
// In world units; the raw side divides it by kUnitsPerMetre, as it does lengths and speeds.
constexpr float kGravity = -490.5f;

// The scene, in world units, built the same way for both sides.
struct Piece {
    enum Kind { Terrain, Zone, Soldier, Coin, FallingCoin, Debris } kind;
    Vec2 at;
    // Relative to `at`, with x rising from 0 to 800. The raw side relies on this order when it
    // turns the chain round.
    std::vector<Vec2> points;  // terrain
    Vec2 size;                 // zone, soldier, debris
    float radius = 0;          // coins
    float mass = 1;
};

// Makes 4 + 8 + 60 + 80 + 40 + 108 = 300 pieces with no random numbers, so both sides get the same
// scene in the same order. The raw benchmark reports 300 as a fixed number, so a change of these
// counts has to be made there too.
std::vector<Piece> scene() {
    std::vector<Piece> s;
    for (int t = 0; t < 4; ++t) {  // 4 terrain pieces of 80 points, 800 units each
        Piece p{Piece::Terrain, {-1600.0f + 800 * t, 0}, {}, {}, 0, 0};
        for (int i = 0; i < 80; ++i) {
            float x = i * (800.0f / 79);
            // Heights come from the world x, not the local one, so neighbouring pieces meet
            // without a step: the last point of the first piece and the first point of the second
            // both lie at x = -800.
            float gx = p.at.x + x;
            p.points.push_back({x, 40 * std::sin(gx * 0.004f) + 15 * std::sin(gx * 0.02f)});
        }
        s.push_back(std::move(p));
    }
    for (int i = 0; i < 8; ++i) s.push_back({Piece::Zone, {-1500.0f + 400 * i, 10}, {}, {120, 80}, 0, 0});
    for (int i = 0; i < 60; ++i) s.push_back({Piece::Soldier, {-1500.0f + 50 * i, 120}, {}, {16, 40}, 0, 1});
    // Three rows of coins, at heights 160, 190 and 220.
    for (int i = 0; i < 80; ++i)
        s.push_back({Piece::Coin, {-1580.0f + 40 * i, 160.0f + 30 * (i % 3)}, {}, {}, 8, 0.1f});
    for (int i = 0; i < 40; ++i) s.push_back({Piece::FallingCoin, {-1500.0f + 75 * i, 260}, {}, {}, 8, 0.1f});
    // The remainder is taken before the product, so widths cycle through 10, 13, 16 and 19 and
    // heights through 8, 12 and 16. Piece 7 is 10 + 3 * 3 = 19 wide and 8 + 1 * 4 = 12 high.
    for (int i = 0; i < 108; ++i)
        s.push_back({Piece::Debris,
                     {-1550.0f + 29 * i, 320.0f + 20 * (i % 5)},
                     {},
                     {10.0f + i % 4 * 3, 8.0f + i % 3 * 4},
                     0,
                     0.5f});
    return s;
}

// What the game's movers do before each step: soldiers walk, coins sway.
Vec2 soldierVelocity(int i, float vy, int step) {
    // Neighbours walk in opposite directions and all turn round every 100 steps: soldier 0 goes
    // left in steps 0 to 99 and right from step 100. The vertical speed is handed back unchanged,
    // so gravity and landings still act on it.
    return {((i + step / 100) % 2 ? 120.0f : -120.0f), vy};
}
Vec2 coinVelocity(int i, int step) {
    // Each coin has its own phase. The speed peaks at 40 units a second and repeats about every 63
    // steps (2 * pi / 0.1), which moves a coin some 8 units to either side of the middle of its
    // path.
    return {0, 40 * std::sin(0.1f * step + i)};
}

// ---- through the engine ----

struct Counter : Component {
    // Begin and end each add one, as in CountingListener on the raw side, so the callbacks do the
    // same small work in both.
    int contacts = 0;
    void onTriggerEnter(Collider&) override { ++contacts; }
    void onTriggerExit(Collider&) override { ++contacts; }
    void onCollisionEnter(const Collision&) override { ++contacts; }
    void onCollisionExit(const Collision&) override { ++contacts; }
};

struct EngineScene {
    std::unique_ptr<Engine> engine;
    // Kept in the order of scene(). The index picks a body's direction or phase in drive(), so
    // both sides must fill these lists in the same order to move alike.
    std::vector<Rigidbody*> soldiers, coins;

    EngineScene() {
        EngineConfig cfg;
        cfg.loadMainScene = false;
        cfg.frameTime = kStep;
        engine = std::make_unique<Engine>(cfg);
        Physics::setGravity({0, kGravity});
        for (const Piece& p : scene()) {
            SceneObject* o = engine->createObject("Piece");
            o->setActive(false);  // fields first, then into the world once
            o->transform().setPosition(Vec3(p.at));
            o->setLayer(p.kind == Piece::Terrain ? 8 : p.kind == Piece::Zone ? 19 : 14);
            Rigidbody* rb = nullptr;
            // Terrain and zones get no Rigidbody and rb stays null for them; the raw side leaves
            // the same two kinds as static bodies.
            if (p.kind != Piece::Terrain && p.kind != Piece::Zone) {
                rb = o->addComponent<Rigidbody>();
                rb->setMass(p.mass);
                if (p.kind == Piece::Coin) rb->setKinematic(true);
                if (p.kind == Piece::Soldier) rb->setFixedRotation(true);
            }
            switch (p.kind) {
                case Piece::Terrain: {
                    auto* e = o->addComponent<EdgeCollider>();
                    e->setPoints(p.points);
                    e->setOneSided(true);
                    break;
                }
                case Piece::Zone:
                case Piece::Soldier:
                case Piece::Debris: {
                    auto* b = o->addComponent<BoxCollider>();
                    b->setSize(p.size);
                    b->setTrigger(p.kind == Piece::Zone);
                    break;
                }
                case Piece::Coin:
                case Piece::FallingCoin: {
                    auto* c = o->addComponent<CircleCollider>();
                    c->setRadius(p.radius);
                    c->setTrigger(p.kind == Piece::Coin);
                    break;
                }
            }
            if (p.kind == Piece::Soldier || p.kind == Piece::Zone) o->addComponent<Counter>();
            o->setActive(true);
            if (p.kind == Piece::Soldier) soldiers.push_back(rb);
            if (p.kind == Piece::Coin) coins.push_back(rb);
        }
    }
    // Call before each step with a step number that keeps rising. It is part of the timed work on
    // both sides, so the cost of setting 140 velocities is in the figures.
    void drive(int step) {
        for (size_t i = 0; i < soldiers.size(); ++i)
            soldiers[i]->setVelocity(soldierVelocity(int(i), soldiers[i]->velocity().y, step));
        for (size_t i = 0; i < coins.size(); ++i) coins[i]->setVelocity(coinVelocity(int(i), step));
    }
};

void BM_EnginePhysicsStep300Bodies(benchmark::State& state) {
    for (auto _ : state) {
        EngineScene s;
        // Calling the module directly leaves out the rest of the frame, which
        // BM_EngineFrame300Bodies includes.
        auto* world = s.engine->module<physics_detail::PhysicsWorld>();
        int step = 0;
        for (; step < kWarmSteps; ++step) {
            s.drive(step);
            world->onPhysicsStep(kStep);
        }
        auto t0 = std::chrono::steady_clock::now();
        // The step number carries on from the warm-up, so the timed steps are 20 to 219 and take
        // in the soldiers' turns at 100 and 200.
        for (int i = 0; i < kTimedSteps; ++i, ++step) {
            s.drive(step);
            world->onPhysicsStep(kStep);
        }
        auto t1 = std::chrono::steady_clock::now();
        // The time handed over is already that of one step, so the Time column needs no division.
        // Building the scene and warming it up fall outside it.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kTimedSteps);
        state.counters["colliders"] = Physics::colliderCount();
    }
}
BENCHMARK(BM_EnginePhysicsStep300Bodies)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

void BM_EngineFrame300Bodies(benchmark::State& state) {
    for (auto _ : state) {
        EngineScene s;
        int step = 0;
        for (; step < kWarmSteps; ++step) {
            s.drive(step);
            s.engine->frame(kStep);
        }
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedSteps; ++i, ++step) {
            s.drive(step);
            s.engine->frame(kStep);
        }
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kTimedSteps);
    }
}
BENCHMARK(BM_EngineFrame300Bodies)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

// ---- raw Box2D ----

b2Vec2 m(Vec2 v) {
    return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre};
}

struct CountingListener : b2ContactListener {
    int contacts = 0;
    void BeginContact(b2Contact*) override { ++contacts; }
    void EndContact(b2Contact*) override { ++contacts; }
};

struct RawScene {
    b2World world{b2Vec2(0, kGravity / kUnitsPerMetre)};
    // The world keeps a pointer to this member, so a RawScene must stay where it was built.
    CountingListener listener;
    std::vector<b2Body*> soldiers, coins;

    RawScene() {
        world.SetContactListener(&listener);
        for (const Piece& p : scene()) {
            b2BodyDef bd;
            bd.position = m(p.at);
            if (p.kind == Piece::Coin)
                bd.type = b2_kinematicBody;
            else if (p.kind != Piece::Terrain && p.kind != Piece::Zone)
                bd.type = b2_dynamicBody;
            bd.fixedRotation = p.kind == Piece::Soldier;
            b2Body* body = world.CreateBody(&bd);
            b2FixtureDef fd;
            fd.friction = 0.4f;
            // These shapes can live on the stack of one loop pass because CreateFixture makes its
            // own copy of the shape it is given.
            b2PolygonShape box;
            b2CircleShape circle;
            b2ChainShape chain;
            switch (p.kind) {
                case Piece::Terrain: {
                    std::vector<b2Vec2> v;
                    // A Box2D chain collides on one side only, the right-hand side of its
                    // direction. The points run left to right, which would make the underside
                    // solid, so they go in backwards and the upper side carries the bodies.
                    for (auto it = p.points.rbegin(); it != p.points.rend(); ++it) v.push_back(m(*it));
                    // The two ghost vertices carry on the first and last segments in a straight
                    // line, so the ends of a piece behave like smooth ground. With v[0] at x = 800
                    // and v[1] near 789.9, the first ghost lies near 810.1 (in world units).
                    chain.CreateChain(v.data(), int32(v.size()), v[0] + (v[0] - v[1]),
                                      v.back() + (v.back() - v[v.size() - 2]));
                    fd.shape = &chain;
                    break;
                }
                case Piece::Zone:
                case Piece::Soldier:
                case Piece::Debris:
                    // SetAsBox takes half the width and half the height.
                    box.SetAsBox(p.size.x / 2 / kUnitsPerMetre, p.size.y / 2 / kUnitsPerMetre);
                    fd.shape = &box;
                    fd.isSensor = p.kind == Piece::Zone;
                    break;
                case Piece::Coin:
                case Piece::FallingCoin:
                    circle.m_radius = p.radius / kUnitsPerMetre;
                    fd.shape = &circle;
                    fd.isSensor = p.kind == Piece::Coin;
                    break;
            }
            // At density 1 the computed mass equals the shape's area, so the wanted mass divided
            // by it is the density needed: a mass of 0.5 on an area of 0.25 takes density 2.
            // Static and kinematic bodies are left out, since their mass plays no part in the
            // step.
            if (bd.type == b2_dynamicBody) {  // density that gives the same explicit mass
                b2MassData md;
                fd.shape->ComputeMass(&md, 1);
                fd.density = p.mass / md.mass;
            }
            body->CreateFixture(&fd);
            if (p.kind == Piece::Soldier) soldiers.push_back(body);
            if (p.kind == Piece::Coin) coins.push_back(body);
        }
    }
    // The vertical speed goes from metres to world units and back, so that both sides can share
    // soldierVelocity.
    void drive(int step) {
        for (size_t i = 0; i < soldiers.size(); ++i)
            soldiers[i]->SetLinearVelocity(
                m(soldierVelocity(int(i), soldiers[i]->GetLinearVelocity().y * kUnitsPerMetre, step)));
        for (size_t i = 0; i < coins.size(); ++i) coins[i]->SetLinearVelocity(m(coinVelocity(int(i), step)));
    }
};

void BM_RawBox2DStep300Bodies(benchmark::State& state) {
    for (auto _ : state) {
        RawScene s;
        int step = 0;
        for (; step < kWarmSteps; ++step) {
            s.drive(step);
            // 8 velocity iterations and 3 position iterations; the time depends on both, so keep
            // them the same in the side-by-side benchmark.
            s.world.Step(kStep, 8, 3);
        }
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedSteps; ++i, ++step) {
            s.drive(step);
            s.world.Step(kStep, 8, 3);
        }
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kTimedSteps);
        benchmark::DoNotOptimize(s.listener.contacts);
    }
    state.counters["colliders"] = 300;
}
BENCHMARK(BM_RawBox2DStep300Bodies)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

// Both in the same iteration, so that load on the machine hits them alike: engine_us and raw_us are
// the times of one step, ratio the engine's over raw Box2D's.
void BM_SideBySide300Bodies(benchmark::State& state) {
    double engineTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        EngineScene e;
        RawScene r;
        auto* world = e.engine->module<physics_detail::PhysicsWorld>();
        for (int step = 0; step < kWarmSteps; ++step) {
            e.drive(step);
            world->onPhysicsStep(kStep);
            r.drive(step);
            r.world.Step(kStep, 8, 3);
        }
        double engineTime = 0, rawTime = 0;
        for (int i = 0, step = kWarmSteps; i < kTimedSteps; ++i, ++step) {
            // One clock reading, t1, both ends the engine's share and starts the raw one, so no
            // work falls between the two.
            auto t0 = std::chrono::steady_clock::now();
            e.drive(step);
            world->onPhysicsStep(kStep);
            auto t1 = std::chrono::steady_clock::now();
            r.drive(step);
            r.world.Step(kStep, 8, 3);
            auto t2 = std::chrono::steady_clock::now();
            engineTime += std::chrono::duration<double>(t1 - t0).count();
            rawTime += std::chrono::duration<double>(t2 - t1).count();
        }
        // The Time column here is the sum of both sides for one step; the separate times are only
        // in the counters.
        state.SetIterationTime((engineTime + rawTime) / kTimedSteps);
        engineTotal += engineTime / kTimedSteps;
        rawTotal += rawTime / kTimedSteps;
    }
    double n = static_cast<double>(state.iterations());
    // Means over the iterations, turned from seconds into microseconds: a total of 0.0015 s over
    // 15 iterations gives 100. The ratio needs no n, as it would cancel out.
    state.counters["engine_us"] = engineTotal / n * 1e6;
    state.counters["raw_us"] = rawTotal / n * 1e6;
    state.counters["ratio"] = engineTotal / rawTotal;
}
BENCHMARK(BM_SideBySide300Bodies)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
