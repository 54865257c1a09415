// Particle systems: dust, smoke, sparks and flames drawn as small circles or squares.
//
// A system emits particles from its object (a point, or anywhere within `shapeRadius`) in `direction`
// (local, turned with the object) give or take `spread` degrees, at a rate per second, per world unit
// moved and in bursts, while it plays. Each particle takes the start values (a fixed number or a
// random one between two: "startSize": 40 or [20, 60]), moves under `gravity` and `drag`, fades
// towards `colorOverLifetime` and grows by `sizeOverLifetime` over its life, and dies when its
// lifetime runs out. Particles live in world space unless `worldSpace` is false (then they move with
// the object).
//
// Life cycle: stopped -> playing (emitting while `emissionEnabled`, for `duration` seconds or, when
// looping, for ever) -> stop() ends the emission and lets the particles live out; when a system that
// does not loop has run its duration and its last particle has died it counts as stopped. Enabling
// plays it when `playOnAwake` is set; disabling stops and clears it. emit(n) works in any state.
//
// Particles advance in the late-frame step (frame step 5), by scaled time unless `unscaledTime`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace sky {

// A start value: a fixed number, or one drawn between min and max for each particle.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const MinMax&) const = default;
};

template <>
struct FieldCodec<MinMax> {
    static detail::Setter<MinMax> compile(const nlohmann::json& j, LoadContext& ctx);
};

struct ParticleBurst {
    float time = 0;  // seconds into each run of the system
    int count = 10;
};

template <>
struct FieldCodec<ParticleBurst> {
    static detail::Setter<ParticleBurst> compile(const nlohmann::json& j, LoadContext& ctx);
};

enum class ParticleLook { Circle, Square };

// One live particle; positions in world space (or the object's space when `worldSpace` is false).
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    float startSize = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;  // 0 or less: it dies at the next update
    Color startColor;

    float age01() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

class ParticleSystem : public Renderer {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime = 1;
    MinMax startSpeed = 100;
    MinMax startSize = 10;
    MinMax startRotation = 0;  // degrees
    MinMax angularVelocity = 0;
    Color startColor = Color::white();
    Vec2 gravity{};  // world units per second squared
    float drag = 0;  // share of the speed lost per second
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10;
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0;
    Vec2 direction{0, 1};
    float spread = 25;  // degrees either side of the direction; 180: every way
    bool worldSpace = true;
    Color colorOverLifetime = Color::white();  // the colour multiplier reached at the end of life
    float sizeOverLifetime = 1;                // the size multiplier reached at the end of life
    ParticleLook look = ParticleLook::Circle;
    bool unscaledTime = false;

    void play();
    // Ends the emission; the particles live out unless `clearParticles`.
    void stop(bool clearParticles = false);
    void pause();
    void clear();
    // Emits `count` particles at once, whatever the state.
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    // Playing, or particles left.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // The game's setters for the start values (a spawner writes them before an effect plays).
    void setStartColor(Color c) { startColor = c; }
    void setStartSize(float s) { startSize = s; }
    void setStartSpeed(float s) { startSpeed = s; }
    void setStartLifetime(float s) { startLifetime = s; }
    void setEmissionEnabled(bool on) { emissionEnabled = on; }
    bool getEmissionEnabled() const { return emissionEnabled; }

    // The live particles: read them, change them, hand them back (dead ones drop out next update).
    const std::vector<Particle>& particles() const { return particles_; }
    int getParticles(std::vector<Particle>& out) const;
    void setParticles(const std::vector<Particle>& in, int count = -1);

    // The colour and size a particle shows now.
    Color particleColor(const Particle& p) const;
    float particleSize(const Particle& p) const;

    // Advances the system by `seconds` (the late-frame step calls it).
    void simulate(float seconds);

    void draw(DrawList& list) override;
    Rect worldBounds() const override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    float draw01();
    float drawIn(const MinMax& r);
    void spawn(int count);
    Vec2 worldPosition() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;  // seconds into the current run
    double rateCarry_ = 0, distanceCarry_ = 0;
    Vec2 lastPosition_{};
    bool hasLastPosition_ = false;
    uint32_t rng_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace sky
