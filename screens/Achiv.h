// The achievement checker: what the loadout refresh calls.
// stand-in: the achievement checker, with the achievements' conditions
#pragma once

#include "engine/core/Core.h"

class Achiv : public sky::Component {
public:
    // Tests the achievement conditions and saves each one newly met.
    void CheckIfIsDone();
};
