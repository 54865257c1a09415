// One segment of the dragon's body. The dragon builds its segments from its templates when it starts
// and keeps them in order; each chases the object ahead of it (segment 0 the head): its position is
// smoothed towards that object's position every physics step and its angle towards that object's
// angle every frame, with a smoothing time that shrinks as the dragon speeds up. Segments also carry
// what rides on the body: saddles for rescued princes, the princess's seat, the wings, armour mounts
// and the sprites that blink when the dragon is hurt. Their colliders are on layer 11.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

class Kulka;
class Ksiaze;

class KulaOgon : public sky::Component {
public:
    sky::Ref<Kulka> KulkaSkr;                       // the dragon that owns the segment
    std::vector<sky::Ref<sky::SceneObject>> Ranny;  // hurt sprites, blinked by the dragon
    int id = 0;                                     // index in Kulka::WagonLista
    sky::Ref<sky::Transform> target;                // followed: the head, or the segment ahead
    sky::Ref<sky::Transform> targetRot;             // whose angle is followed
    sky::Vec2 Vel;                                  // smoothing velocity of the position
    float Angle = 0;                                // current angle, degrees
    float Vel2 = 0;                                 // smoothing velocity of the angle
    float TimeDamp = 0.4f;                          // smoothing time, seconds
    sky::Ref<sky::Transform> trans;                 // own transform, taken when it starts
    sky::Ref<sky::Transform> Cien;                  // shadow, switched off when it starts
    bool Siodlo = false;                            // a saddle for a rescued prince
    bool Zajete = false;                            // the saddle holds a prince
    sky::Ref<sky::Transform> Zaczep;                // where a seated prince hangs from
    sky::Ref<Ksiaze> KsiazeWsiodle;                 // the prince in the saddle
    sky::Ref<sky::Transform> Kontener;              // the look, turned with the dragon's facing
    sky::Ref<sky::Transform> SiedzDlaKsiezni;       // the princess's seat
    sky::Ref<sky::Transform> SprajktKont;           // the sprites, grown in after a dragon swap
    sky::Ref<sky::Transform> KontPancerz;           // the armour mount
    float offest = 1;                               // multiplier of the smoothing time
    sky::Ref<sky::Rigidbody> Rig;                   // own body, taken when it starts

    // How far the segment may trail the object it follows, world units: further and the drawings no
    // longer overlap. Taken from its own drawing when it starts (kLeash at most); normal speeds
    // trail less, so only the fastest bursts out of the ground meet it.
    float leash = kLeash;
    static constexpr float kLeash = 45;

    // A rope took this saddle's prince: he hangs on `rope` from now on and the saddle is free.
    void WyalKsiezunia(sky::SceneObject* rope);

    // `at`, pulled within the leash of `from`.
    sky::Vec2 onLeash(sky::Vec2 at, sky::Vec2 from) const;

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
};
