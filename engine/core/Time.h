// Game time as the frame loop keeps it. Scaled time stops at time scale 0; real time goes on.
#pragma once

#include <cstdint>

namespace sky {

struct TimeState {
    double time = 0;          // scaled seconds since start-up
    double unscaledTime = 0;  // frame-clock seconds since start-up
    double realtime = 0;      // real seconds since start-up (fixed steps in headless runs)
    float deltaTime = 0;      // scaled duration of this frame (the step inside physics callbacks)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // scaled duration of one physics step; 0 runs no physics
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    double physicsAccumulator = 0;
};

class Time {
public:
    // Scaled duration of this frame; inside physics-step callbacks, the physics step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static uint64_t frameCount();
};

}  // namespace sky
