// The achievement checker; only partly built so far: what the loadout refresh calls.
#pragma once

#include "engine/core/Core.h"

class Achiv : public sky::Component {
public:
    // Tests the achievement conditions and saves each one newly met; the conditions come with the screens.
    void CheckIfIsDone();
};
