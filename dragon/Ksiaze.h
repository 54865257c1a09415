// A rescued prince: the call that hangs him on a rope.
// stand-in: the rescued prince's seat, animations and sounds, and his rope's animation and sparkle
#pragma once

#include "engine/core/Core.h"

class Ksiaze : public sky::Component {
public:
    // He has been hung on a rope.
    void NaLinie() {}
};
