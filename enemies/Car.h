// The horse-drawn carriage that carries a prince. It waits on the ground until its detector wakes
// it, then flees ahead of the dragon at a speed tied to the dragon's own, keeps its body along the
// slope, rights itself when it tips and turns its wheels. The dragon's fire knocks it back and cuts
// its hit points (the health bar and the damage sprites show them); when they run out, or the
// dragon's shot hits it, it breaks up: the prince it carried rides the dragon and debris flies. A
// boss carriage has its crew fire a volley every 3 seconds and counts in the boss fight; it is never
// left behind, and its wreck may end the fight.
//
// It keeps its own hit points and has no events: it shares nothing with the mounted enemies' Car_.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace sky

class Armia;
class Demage;
class Prel;

class Car : public sky::Component {
public:
    static constexpr int kFireLayer = 24;      // the dragon's fire, whatever its tag
    static constexpr float kLeftBehind = 300;  // how far behind the dragon a carriage is given up
    static constexpr float kGroundedWithin =
        20;  // the left ray's hit this close below the body: on the ground

    sky::Ref<Armia> ArmiaSkr;                       // the crew; only a boss carriage uses it
    sky::Ref<Demage> DemageSkr;                     // the damage sprites; may be empty
    std::vector<sky::Ref<sky::Transform>> Obiekty;  // element 1 is the body kept along the slope
    std::vector<sky::Ref<sky::Transform>> Kola;     // the two wheels
    sky::LayerMask PodlozeMAska;                    // what the slope rays hit
    sky::Ref<sky::Transform> trans;                 // its transform, cached at creation
    sky::Ref<Prel> PrelSkr;                         // the health-bar anchor, switched on at the first hit
    sky::Ref<sky::SceneObject> Wykrywacz;           // the detector object: on at spawn, off when it runs
    bool hit = false;                               // a knock-back runs: no speed control, no fire
    float Vel1 = 0, AngleSmoth1 = 0, Angle1 = 0;    // the body's slope angle: velocity, shown, target
    float Vel2 = 0, SpeedSmoth = 0;                 // speed smoothing: velocity and the smoothed speed
    float LifeSetup = 100;                          // hit points at each spawn
    float Life = 100;                               // hit points left
    sky::LayerMask whatIsGround;                    // what stuck-in-the-ground and the probe ahead test
    sky::Ref<sky::Animator> Anim;                   // the carriage's animator; bool "Run"
    float SpeedT = 0;                               // behind Speed: target speed, world units a second
    float AngleForce = 150;                         // righting strength
    float AngleRig = 0;                             // its rotation about the view axis, 0 to 360
    float Obrot = 0;                                // righting direction: 1, -1 or 0
    sky::Ref<sky::AudioSource> KonAudio;            // the running sound
    bool KonGroundT = false;                        // behind KonGround
    sky::Ref<sky::Transform> Sprawdzacz;            // a probe point ahead: in the ground, it stops
    bool Boss = false;                              // a boss carriage of the level's boss fight
    float Liczba = 1.3f;                            // its target speed as a multiple of the dragon's

    float getSpeed() const { return SpeedT; }
    // Sets the animator's "Run" and switches the running sound by whether the speed is 0.
    void setSpeed(float value);
    bool getKonGround() const { return KonGroundT; }
    // Off the ground the running sound is muted.
    void setKonGround(bool value);

    // The detector fired: the flight starts.
    void Run();
    // Wrecks the carriage: the prince rides the dragon, debris flies, a boss is counted off. Does
    // nothing once the carriage is back in the pool, so two wrecking contacts wreck it once.
    void Zabij();
    // One hit of strength `Moc`; where it came from changes nothing.
    void Dostal(sky::Vec3 Poz, float Moc);
    // Back to the pool quietly: no prince, no payout, no boss counted off.
    void Usun();
    // Pushes the body's spin back by AngleForce times `input`.
    void AddAngularForce(float input);

    void onCreate() override;
    void onStart() override;
    void onSpawned() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(sky::Collider& other) override;

    sky::Routine WPetli();
    sky::Routine AtakArmi();
    sky::Routine PoczekajChwile();
    sky::Routine DostalE(sky::Vec3 Poz);

private:
    void alignToSlope();
    void runningSound(bool on);
    // A boss carriage that would leave the fight goes back to the top-left corner of the view.
    void putBack();
    sky::Collider* hitCollider() const;
    sky::Rigidbody* body() const;
    void debris(sky::Vec3 at);
    bool regulating_ = false;  // PoczekajChwile runs
};
