// A power-up package (pool "P", "Prefab/PowerUp"): it floats ahead of the dragon, falling back
// towards it while bobbing around the height of the ground below, until the dragon's body touches
// it, and is gone once the dragon has passed it by 500 units. A level-placed package stays where it
// is. Its kind (0 to 8) is the effect it gives: coin magnet, freeze bomb, a transformation into the
// nuke dragon, healing, meteor strike, gold bomb, and three more transformations.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"

class PowerUp : public sky::Component {
public:
    static constexpr int kKinds = 9;
    static constexpr float kLeftBehind = 500;  // the dragon this far past the package removes it

    sky::Ref<sky::Transform> trans;
    float SpeedY = 60;                               // vertical bob speed, units per second
    float SpeedX = 0;                                // horizontal speed it eases towards
    int GoraDol = 1;                                 // bob direction: 1 rising, -1 sinking
    float SmothX = 0, Vel2 = 0;                      // horizontal velocity and its smoothing velocity
    float SmothY = 0, Vel1 = 0;                      // vertical velocity and its smoothing velocity
    sky::LayerMask GroundLayer;                      // the layers that count as ground
    bool PodZiemia = false;                          // its centre was inside ground at the last steering
    float PozZiemiY = 0;                             // height of the ground below, as last measured
    float OdlOdZiemi = 0;                            // height above the ground, as last measured
    sky::Ref<sky::ParticleSystem> Partikle;          // the glow; its colour shows the kind
    std::vector<sky::Color> Kolory;                  // glow colour by kind
    std::vector<sky::Ref<sky::SceneObject>> Paczki;  // the look of each kind
    int RodzajT = 0;                                 // the kind, behind Rodzaj
    bool Statyczny = false;                          // level-placed: it does not move

    int getRodzaj() const { return RodzajT; }
    // Stores the kind and shows its look and glow colour.
    void setRodzaj(int kind);
    // Takes the package out of the run's list and back to its pool.
    void Usun();
    // The dragon's body touched it: once, while its collider is on.
    void Zebrany();
    void SetupOnGround() {}

    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(sky::Collider& other) override;

private:
    sky::Routine AnimStart();
    sky::Routine Wadadlo();
    sky::Routine ZebranyE();
    // Loads a dragon form in the background and swaps it in, unless the dragon dies meanwhile.
    sky::Routine becomeForm(const char* form);
    void steer();
    void setCollider(bool on);
};
