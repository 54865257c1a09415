// The dragon's coin collector: a circle trigger on layer 26, the only layer placed coins answer to.
// Widening its reach for a time is the coin magnet. Magnets belong to the run: several may be on at
// once (a 10-second pickup over the props panel's run-long one), the collector keeps the widest
// reach until the last ends, and a dragon that starts during them (a swap, a revive, a reversal)
// takes them over.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class ZbieraczMonet : public sky::Component {
public:
    static constexpr float kReach = 25;  // the collecting radius without a magnet

    // The collector of the current dragon, registered when it starts.
    static sky::Ref<ZbieraczMonet> instance;

    sky::Ref<sky::SceneObject> Partikle;       // the magnet's particles, made on first use
    sky::Ref<sky::CircleCollider> ColliderMy;  // the trigger whose radius is the reach

    // Turns the coin magnet on with reach `JakBardzo` for `naJakDlugo` seconds of game time.
    void Powieksz(float JakBardzo, float naJakDlugo);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    // Waits out one magnet, then gives the collector what is left on.
    sky::Routine Dawaj(double seconds);
    // The reach of the magnets still on (their ends passed are dropped), or the plain reach; the
    // magnet's end when none is left and this is the current collector.
    void applyMagnets();
    void showParticles();
    sky::Vec3 place_;  // own place on the dragon, kept against the physics step
    bool magnetShown_ = false;
};
