/*
 * Runs particle systems and trails in an engine without a scene and compares live particles or
 * points with hand-worked numbers. A step is one frame of 1/60 second, so frame counts stand for
 * times: 30 steps are half a second. Settings are written straight to the component and take
 * effect as frames are stepped or particles emitted. Drawing is checked by passing a DrawList to
 * draw and reading back its vertices.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Trail.h"
#include "engine/render/DrawList.h"

using namespace sky;

namespace {

class FxTest : public ::testing::Test {
protected:
    // config() is static so that it can supply the argument while the fixture is still being
    // constructed.
    FxTest() : engine(config()) {}
    static EngineConfig config() {
        EngineConfig c;
        c.loadMainScene = false;
        return c;
    }
    // A ParticleSystem made here is already playing when it is returned, so tests that need a
    // quiet start call stop(true) first.
    template <class T>
    T* make(const char* name = "Fx") {
        return engine.createObject(name)->addComponent<T>();
    }
    Engine engine;
};

}  // namespace

TEST_F(FxTest, EmitsAtItsRateAndStopsEmittingOnRequest) {
    auto* ps = make<ParticleSystem>();
    ps->rateOverTime = 30;
    ps->startLifetime = 5;
    EXPECT_TRUE(ps->isPlaying());  // plays when enabled
    engine.step(60);
    // 30 a second over 60 frames is 30; the tolerance of 1 allows for rounding at a frame's edge.
    EXPECT_NEAR(ps->particleCount(), 30, 1);

    ps->setEmissionEnabled(false);
    engine.step(30);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->emit(5);  // emission off or stopped, emit still works
    EXPECT_NEAR(ps->particleCount(), 35, 1);

    ps->setEmissionEnabled(true);
    ps->stop();
    EXPECT_FALSE(ps->isEmitting());
    engine.step(60);
    EXPECT_NEAR(ps->particleCount(), 35, 1);  // they live out
    EXPECT_TRUE(ps->isAlive());
    // The youngest particles came from emit(5) at frame 90 and live 5 seconds, or 300 frames. The
    // 60 frames above and these 240 use that up.
    engine.step(240);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    ps->play();
    engine.step(10);
    EXPECT_GT(ps->particleCount(), 0);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(FxTest, OneShotRunsItsDurationWithBurstsThenStops) {
    auto* ps = make<ParticleSystem>();
    ps->stop(true);
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    ps->bursts = {{0, 12}, {0.25f, 3}, {2, 100}};  // the last lies past the duration
    ps->startLifetime = 0.25f;
    ps->play();
    engine.step(1);
    // Only the burst at time 0 shows yet: a rate of 20 a second has earned just a third of a
    // particle after one frame.
    EXPECT_EQ(ps->particleCount(), 12);
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        engine.step(1);
        most = std::max(most, ps->particleCount());
    }
    // The run emits at most about 12 + 3 + 20 x 0.5 = 25 particles, so 30 would be passed only if
    // the burst of 100 went off.
    EXPECT_LT(most, 30);
    EXPECT_FALSE(ps->isEmitting());
    engine.step(30);
    EXPECT_EQ(ps->particleCount(), 0);
    // Playing ends later than emitting: it lasts until the final particles have died.
    EXPECT_FALSE(ps->isPlaying());

    // Looping bursts come round every run.
    ps->looping = true;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 4}};
    ps->startLifetime = 10;
    ps->play();
    // 31 frames are about 0.517 seconds, just past the 0.5 second duration. The burst of 4 has
    // come at 0 and again at 0.5, and the lifetime of 10 keeps both groups alive.
    engine.step(31);  // two runs of 0.5 s have begun
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(FxTest, ParticlesTakeTheStartValuesAndMove) {
    auto* ps = make<ParticleSystem>();
    ps->stop(true);
    ps->spread = 0;
    ps->direction = {1, 0};
    ps->transform().setPosition({100, 50, 0});
    ps->setStartColor(Color::yellow());
    ps->setStartSize(40);
    ps->setStartSpeed(500);
    ps->setStartLifetime(0.5f);
    // Replaces the fixed size of 40 set above with a range from which each particle draws its own
    // size.
    ps->startSize = MinMax(20, 60);
    ps->emit(50);
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.startColor, Color::yellow());
        EXPECT_GE(p.startSize, 20);
        EXPECT_LE(p.startSize, 60);
        EXPECT_EQ(p.position, (Vec2{100, 50}));
    }
    engine.step(6);  // 0.1 s at 500 per second
    EXPECT_NEAR(ps->particles()[0].position.x, 150, 0.01);
    EXPECT_NEAR(ps->particles()[0].position.y, 50, 0.01);
    // With the 6 frames above this makes 30, the whole lifetime of 0.5 seconds.
    engine.step(24);
    EXPECT_EQ(ps->particleCount(), 0);

    // A turned object throws its particles the way it faces.
    ps->transform().setEulerAngles({0, 0, 90});
    ps->emit(1);
    // The quarter turn takes the direction (1, 0) to (0, 1), so the full speed of 500 lands on y.
    EXPECT_NEAR(ps->particles()[0].velocity.y, 500, 0.01);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 0, 0.01);
}

TEST_F(FxTest, LiveParticlesCanBeReadAndWritten) {
    auto* ps = make<ParticleSystem>();
    ps->stop(true);
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    ps->emit(10);
    std::vector<Particle> buffer;
    ASSERT_EQ(ps->getParticles(buffer), 10);
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (i % 2 == 0)
            buffer[i].remainingLifetime = 0;  // killed
        else
            buffer[i].velocity = {0, -60};
    }
    // The edits so far touched a copy; the live particles change with this call.
    ps->setParticles(buffer);
    engine.step(1);
    // The five with no lifetime left are gone after the frame, so index 0 is now a survivor, which
    // fell 60 / 60 = 1 unit.
    ASSERT_EQ(ps->particleCount(), 5);
    EXPECT_NEAR(ps->particles()[0].position.y, -1, 1e-4);
    // The second argument limits how many of the ten in the buffer are taken.
    ps->setParticles(buffer, 2);
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(FxTest, FrozenGameFreezesParticlesUnlessTheyRunOnRealTime) {
    auto* ps = make<ParticleSystem>();
    ps->rateOverTime = 60;
    Time::setTimeScale(0);
    engine.step(30);
    // With a time scale of 0 no scaled time passes, so the rate earns nothing, however many frames
    // run.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->unscaledTime = true;
    engine.step(30);
    EXPECT_NEAR(ps->particleCount(), 30, 1);

    // Disabling clears; a system that plays on awake starts again when enabled.
    ps->maxParticles = 10;
    ps->object().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->object().setActive(true);
    engine.step(60);
    // At 60 a second the system would go well past 10 in these frames; maxParticles holds it
    // there.
    EXPECT_EQ(ps->particleCount(), 10);  // capped
}

TEST_F(FxTest, ParticlesDrawAsShapesInTheirColour) {
    auto* ps = make<ParticleSystem>();
    ps->stop(true);
    ps->color = Color{1, 1, 1, 0.5f};
    ps->setStartColor(Color::red());
    ps->colorOverLifetime = Color{1, 1, 1, 0};
    ps->setStartSize(10);
    ps->setStartSpeed(0);
    ps->emit(3);
    ps->look = ParticleLook::Square;
    DrawList list;
    list.begin(ps->sortingLayer, ps->sortingOrder, 0);
    ps->draw(list);
    // Each square takes 4 vertices and two triangles of 3 indices: 3 x 4 = 12 and 3 x 6 = 18.
    EXPECT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.indices().size(), 18u);
    // The system's colour multiplies the particle's: red at full alpha times 0.5. At birth the
    // fade over the lifetime has not begun.
    EXPECT_EQ(list.vertices()[0].color, (Color{1, 0, 0, 0.5f}));
    const Rect b = ps->worldBounds();
    EXPECT_NEAR(b.width(), 10, 1e-4);
    // Half-way through life it has faded half-way.
    Particle p = ps->particles()[0];
    p.remainingLifetime = p.startLifetime / 2;
    // The fade runs from full alpha to 0, so half a life gives 0.5. The system's own alpha of 0.5
    // is not part of this value, or it would be 0.25.
    EXPECT_NEAR(ps->particleColor(p).a, 0.5f, 1e-5);
    ps->clear();
    EXPECT_TRUE(ps->worldBounds().empty());
}

TEST_F(FxTest, TrailsDropPointsAsTheyMoveAndFadeAway) {
    auto* trail = make<SmoothTrail>("Dragon");
    trail->time = 0.5f;
    trail->minVertexDistance = 10;
    Transform& t = trail->transform();
    engine.step(10);
    EXPECT_EQ(trail->pointCount(), 1);  // standing still: one point
    for (int i = 1; i <= 20; ++i) {
        // Steps of 5 against a minimum distance of 10 drop a point on every second move: 100 units
        // give 10 points besides the first.
        t.setPosition({i * 5.0f, 0, 0});
        engine.step(1);
    }
    EXPECT_EQ(trail->pointCount(), 11);  // one every 10 units
    DrawList list;
    list.begin(0, 0, 0);
    trail->draw(list);
    EXPECT_EQ(list.vertices().size(), 2u * 11);
    // Each point adds two vertices, one for either edge, so the last two span the head and their
    // distance is the width.
    EXPECT_NEAR(list.vertices().back().position.y - list.vertices()[list.vertices().size() - 2].position.y,
                -10,
                1e-3);  // full width at the head

    trail->setEmitting(false);
    engine.step(15);
    EXPECT_LT(trail->pointCount(), 11);
    // 15 + 30 frames are 0.75 seconds, longer than the 0.5 seconds a point lasts.
    engine.step(30);
    EXPECT_EQ(trail->pointCount(), 0);

    trail->setEmitting(true);
    engine.step(1);
    t.setPosition({500, 0, 0});
    engine.step(1);
    // A jump adds a single point however far it goes; the gap is not filled in.
    EXPECT_EQ(trail->pointCount(), 2);
    trail->clear();  // reused from the pool: no streak from the old place
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(FxTest, SmokePuffsRiseAndSwell) {
    auto* smoke = make<SmokeTrail>("Lava");
    smoke->time = 1;
    smoke->rise = 30;
    engine.step(1);
    ASSERT_EQ(smoke->pointCount(), 1);
    engine.step(30);
    const Trail::Point& p = smoke->points().front();
    // Half a second at a rise of 30 a second lifts the puff by 15.
    EXPECT_NEAR(smoke->puffCentre(p).y, 15, 0.1);
    EXPECT_NEAR(smoke->puffSize(p), 20, 0.5);
    DrawList list;
    list.begin(0, 0, 0);
    smoke->draw(list);
    EXPECT_EQ(list.vertices().size(), 10u);
    EXPECT_FALSE(smoke->worldBounds().empty());
}
