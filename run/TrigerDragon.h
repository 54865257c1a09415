// The smash trigger on the dragon and on boulders; only partly built so far: the destroyer flag that
// the dragon switches on. Smashing scenery comes with the scenery-smashing triggers.
#pragma once

#include "engine/core/Core.h"

class TrigerDragon : public sky::Component {
public:
    bool Rozwalacz = false;  // destroyer mode: breaks what only a destroyer breaks
};
