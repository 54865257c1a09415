// Water. A pool (Woda) is a trigger area on a terrain piece: bodies that fall in float at its level
// (a spring to the surface with a sawtooth that makes them bob), each entry and exit splashes and
// sounds, the dragon is lifted out when the finger is up and may dive while it is held, the follow
// camera is told when the dragon is in, and the pool's boats are spawned on it by level. A further
// zone (woda_up) only tells the camera about the dragon.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace sky {
class Collider;
class Rigidbody;
}  // namespace sky

class Woda : public sky::Component {
public:
    std::vector<sky::Ref<sky::Rigidbody>> ListaRig;    // bodies floating now (a body may be listed twice)
    sky::TemplateRef Plusk;                            // the splash, "Prefab/Plusk"
    sky::Ref<sky::Transform> Poziom;                   // the water level marker
    std::vector<std::string> WodaS;                    // the two splash sounds
    bool Widziana = false;                             // the pool is on screen
    std::vector<sky::Ref<sky::Transform>> SamperArm;   // spawn points of soldier boats
    std::vector<sky::Ref<sky::Transform>> SamperLucz;  // spawn points of archer boats
    std::vector<sky::Ref<sky::Transform>> SpamerArmPirat_;  // spawn points of pirate boats
    std::vector<sky::Ref<sky::Transform>> Ludki;            // boats spawned on this pool
    float Licz = 2;                                         // buoyancy factor, a sawtooth from 2 down to 1
    float AngleRig = 0;                                     // rotation of the body handled last

    // Spawns the pool's boats from pool "P" at their spawn points, by the run's level.
    void SpamujLudki();

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onTriggerExit(sky::Collider& other) override;
    void onBecameVisible() override { Widziana = true; }
    void onBecameInvisible() override { Widziana = false; }
    void onDisable() override;

    // One buoyancy pass over the listed bodies, for the physics step just taken.
    void Plywanie();

private:
    sky::Routine start();
    sky::Routine buoyancy();
    void splash(const sky::SceneObject& at);
    bool hasBoatPoints() const {
        return !SamperArm.empty() || !SamperLucz.empty() || !SpamerArmPirat_.empty();
    }
};

class woda_up : public sky::Component {
public:
    void onTriggerEnter(sky::Collider& other) override;
    void onTriggerExit(sky::Collider& other) override;
};
