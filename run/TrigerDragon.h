// The smash trigger on the dragon and on boulders: the destroyer flag that the dragon switches on.
// stand-in: the smash trigger, which smashes scenery
#pragma once

#include "engine/core/Core.h"

class TrigerDragon : public sky::Component {
public:
    bool Rozwalacz = false;  // destroyer mode: breaks what only a destroyer breaks
};
