// The dragon's fire breath: the switch that the dragon turns off underground and on again above it.
// stand-in: the fire breath and the shot
#pragma once

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

class Strzelado : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> PartFire1;  // the breath's flame
    bool FireOnT = false;                     // behind FireOn

    bool getFireOn() const { return FireOnT; }
    void setFireOn(bool on) { FireOnT = on; }
};
