// A power-up package: its kind.
// stand-in: the power-up package, with its flight, the pick-up and the nine effects
#pragma once

#include "engine/core/Core.h"

class PowerUp : public sky::Component {
public:
    int RodzajT = 0;  // the kind, 0 to 8, behind Rodzaj

    int getRodzaj() const { return RodzajT; }
    void setRodzaj(int kind) { RodzajT = kind; }
};
