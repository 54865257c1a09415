// On a vehicle with hit points: its crew fires a volley whenever the vehicle is near the dragon (from
// 100 behind it to 500 ahead), at most once every 3 seconds, and dies when the vehicle starts to die.
#pragma once

#include "engine/core/Core.h"

class Armia;
class Car_;

class AtakZaloga : public sky::Component {
public:
    sky::Ref<Armia> ArmiaSkr;        // the crew
    sky::Ref<Car_> CarSkr;           // the vehicle's hit points
    sky::Ref<sky::Transform> trans;  // its transform, cached at creation
    bool wAtaku = false;             // a volley was ordered less than 3 seconds ago

    // Listens to the vehicle's KillEvent: its death kills the crew.
    void Killed(bool isitKill);
    // The proximity test, every 0.1 seconds.
    void MojUpdate();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    sky::Routine CoJakisCzas();
    sky::Routine Atak();
};
