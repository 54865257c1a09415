// A beam between two points: its body is stretched and turned from A to B, and a particle stream
// from A is steered towards B, each particle vanishing once it is near B or farther from B than A is.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

class LiniaPomiedzy : public sky::Component {
public:
    sky::Ref<sky::Transform> A, B;            // the ends
    sky::Ref<sky::Transform> Srodek;          // the beam's body, whose art is 10 units long at scale 1
    sky::Ref<sky::ParticleSystem> PartFire;   // the stream from A to B
    sky::Ref<sky::ParticleSystem> PartFire2;  // the glow at B
    int maxParticle = 500;                    // PartFire's maximum, taken when it starts
    std::vector<sky::Particle> Ogienki;       // the particle buffer
    float speed = 0.1f;                       // how fast a particle turns towards B
    float speed2 = 2000;                      // the speed it turns to

    // (A + B) / IlePodzielic.
    static sky::Vec3 Srodek2Wektorow(float IlePodzielic, sky::Vec3 a, sky::Vec3 b);
    // The angle of the line from A to B, degrees.
    static float AnglePomiedzy2(sky::Vec3 a, sky::Vec3 b);
    // The distance from A to B over IlePodzielic.
    static float SkalaOdl(float IlePodzielic, sky::Vec3 a, sky::Vec3 b);

    void onStart() override;
    void onFrame() override;
};
