/*
 * Each frame the ends A and B are read once and everything else follows from them: the body's
 * middle, angle and length, and the steering of the live particles. The particles are copied into
 * a buffer reserved at start, changed there and handed back. Without both ends nothing is updated.
 */
#include "run/LiniaPomiedzy.h"

#include <cmath>

#include "engine/core/Register.h"

// The sum is divided, so 2 gives the midpoint; other divisors do not give a point between the
// ends.
sky::Vec3 LiniaPomiedzy::Srodek2Wektorow(float IlePodzielic, sky::Vec3 a, sky::Vec3 b) {
    return {(a.x + b.x) / IlePodzielic, (a.y + b.y) / IlePodzielic, (a.z + b.z) / IlePodzielic};
}

float LiniaPomiedzy::AnglePomiedzy2(sky::Vec3 a, sky::Vec3 b) {
    // 57.29578 turns radians into degrees. From (0, 0) to (0, 5) the angle is 90; the range is
    // -180 to 180.
    return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
}

float LiniaPomiedzy::SkalaOdl(float IlePodzielic, sky::Vec3 a, sky::Vec3 b) {
    return (b - a).length() / IlePodzielic;
}

void LiniaPomiedzy::onStart() {
    if (const sky::ParticleSystem* stream = PartFire.get()) maxParticle = stream->maxParticles;
    // A negative maximum counts as 0, because the cast to size_t would make it enormous.
    Ogienki.reserve(static_cast<size_t>(std::max(maxParticle, 0)));
}

void LiniaPomiedzy::onFrame() {
    const sky::Transform* a = A.get();
    const sky::Transform* b = B.get();
    if (!a || !b) return;
    const sky::Vec3 pa = a->position(), pb = b->position();
    if (sky::Transform* body = Srodek.get()) {
        body->setPosition(Srodek2Wektorow(2, pa, pb));
        const sky::Vec3 e = body->eulerAngles();
        body->setEulerAngles({e.x, e.y, AnglePomiedzy2(pa, pb)});
        const sky::Vec3 s = body->localScale();
        // Only x is stretched. With the ends 250 apart and a divisor of 10, the scale is 25.
        body->setLocalScale({SkalaOdl(10, pa, pb), s.y, s.z});
    }
    if (sky::ParticleSystem* stream = PartFire.get()) {
        stream->transform().setPosition(pa);
        // Only the live particles go round: handing back the whole buffer would bring dead slots
        // back to life as particles.
        const int live = stream->getParticles(Ogienki);
        const float t = sky::math::clamp01(speed * sky::Time::deltaTime());
        const sky::Vec2 target = pb.xy();
        const float fromA = (pb - pa).length();
        for (int i = 0; i < live; ++i) {
            sky::Particle& p = Ogienki[static_cast<size_t>(i)];
            const sky::Vec2 toB = target - p.position;
            const float d = toB.length();
            // A particle exactly on B gets a zero direction instead of a division by zero.
            const sky::Vec2 u = d > 0 ? toB * (1 / d) : sky::Vec2{};
            // Closes the share t of the gap to the wanted velocity. With speed 0.1 and a frame of
            // 0.02 seconds, t is 0.002, so the particles bend round gradually.
            p.velocity = p.velocity + (u * speed2 - p.velocity) * t;
            // Zero lifetime ends the particle. With the ends 800 apart, it lives while its
            // distance to B is from 100 to 800.
            if (d < 100 || d > fromA) p.remainingLifetime = 0;
        }
        stream->setParticles(Ogienki, live);
    }
    if (sky::ParticleSystem* glow = PartFire2.get()) glow->transform().setPosition(pb);
}

SKY_COMPONENT(LiniaPomiedzy) {
    t.field("A", &LiniaPomiedzy::A)
        .field("B", &LiniaPomiedzy::B)
        .field("Srodek", &LiniaPomiedzy::Srodek)
        .field("PartFire", &LiniaPomiedzy::PartFire)
        .field("PartFire2", &LiniaPomiedzy::PartFire2)
        .field("speed", &LiniaPomiedzy::speed)
        .field("speed2", &LiniaPomiedzy::speed2);
}
