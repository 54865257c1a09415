// Mounted runners, on a child of a pooled root whose horse body (Kon) they steer and whose hit points
// (Car_) they listen to. Both read their place on screen every 0.1 seconds once started.
//
// Run_ keeps ahead of the dragon: it stands until the dragon draws near or hits it, gallops while in
// the left half of the screen, waits right of 80 % of it, tires slowly, and goes back to the pool
// when it falls behind the left edge.
//
// Run_Boss chases the dragon: it starts at half speed when the dragon draws near, slows down in bands
// of the screen, sprints again in the left fifth, shouts now and then, and when it falls behind the
// left edge (or is found fallen through the ground) it is put back at the top left of the view,
// above the ground, instead of leaving.
//
// Both take their root off Master.Wozy when they die or leave the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

class Car_;
class Kon;
class RigSpawnSetup;

class Run_ : public sky::Component {
public:
    sky::Ref<Kon> KonSkr;                      // the horse body
    sky::Ref<RigSpawnSetup> RigSpawnSetupSkr;  // the rider's ragdoll rig (unused here)
    float SetMaxSpeed = 200;                   // speed at which the rider starts
    float MaxSpeed = 200;                      // current top speed
    float OdlOdKtorejWidzi = 50;               // how far ahead of the dragon it notices it
    sky::Ref<Car_> CarSkr;                     // the rider's hit points
    bool Start = false;                        // it has started running

    // KillEvent of the hit points: true takes the root off Master.Wozy; false (a hit it survives)
    // starts it at full speed.
    void Killed(bool isitKill);
    // The screen-band rules, each tested in turn.
    void MojUpdate();

    void onEnable() override;
    void onDisable() override;

    sky::Routine WPetli();
};

class Run_Boss : public sky::Component {
public:
    sky::Ref<Kon> KonSkr;                      // the horse body; its animator may be unset
    sky::Ref<RigSpawnSetup> RigSpawnSetupSkr;  // ragdoll rig, reset when the rider is put back
    float SetMaxSpeed = 200;                   // base top speed
    float MaxSpeed = 200;                      // current top speed
    float OdlOdKtorejWidzi = 50;               // notice distance ahead of the dragon
    sky::Ref<Car_> CarSkr;                     // hit points
    sky::LayerMask Ground;                     // what the put-back point must keep clear of
    float KiedyZwalNaEkj = 0.4f;               // screen fraction right of which it slows down
    float MocZwalnianiaa = 10;                 // speed taken off per slowing tick
    float KiedyZatrzymac = 1;                  // screen fraction right of which it stops
    float MinSpeed = 100;                      // speed below which slowing stops
    float RandomLiczba = 0;                    // this life's offset of the top speed, -20 to 19
    bool Start = false;                        // it has started
    std::vector<std::string> Dzwieki;          // resource paths of its cries; may be empty
    bool HitParticle = false;                  // a hit throws brown splinters
    sky::Ref<sky::Transform> HitPartTrans;     // where the splinters appear

    // At most this many raises of 100 while looking for a free put-back point.
    static constexpr int kMaxRaises = 64;
    // A rider with the ground's surface this far above it has fallen through and is put back.
    static constexpr float kBuried = 300;

    void Killed(bool isitKill);
    void MojUpdate();

    void onEnable() override;
    void onDisable() override;

    sky::Routine WPetli();
    sky::Routine DZwiekCoJAkisCZas();

private:
    void fullSpeed();
    void putBack();
    bool underGround(sky::Vec3 at) const;
};
