// The dragon controller; only partly built so far: what the run model and the run controller call.
// The finger is stored but steers nothing yet, the fire boost is a flag, and leaving the run does
// nothing; the motion, the boost and the exit come with the dragon.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

class Kulka : public sky::Component {
public:
    static sky::Ref<Kulka> instance;  // the dragon, registered when it starts

    int RodzajSmoka = 0;           // the kind of dragon; kind 2 takes no damage
    int KierunekP = 1;             // run direction, +1 or -1; every finger press sets 1
    sky::Ref<sky::Rigidbody> Rig;  // the dragon's physics body, fetched at creation
    bool TOUCHtemp = false;        // the finger is held
    bool BoostOnT = false;         // the fire boost runs

    // The finger: down (true) or lifted (false).
    void setTouchIs(bool touch) { TOUCHtemp = touch; }
    bool getBoostOn() const { return BoostOnT; }
    void setBoostOn(bool on) { BoostOnT = on; }

    // The dragon takes a hit; the hurt reaction comes with the dragon's contacts.
    void Hurt();
    // The dragon leaves the run; parking it under the bin object comes with the dragon.
    void WyjscieZgry();

    void onCreate() override;
    void onStart() override;
};
