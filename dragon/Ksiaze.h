// A rescued prince; only partly built so far: the call that hangs him on a rope. His seat, his
// animations and his sounds come with the riders.
#pragma once

#include "engine/core/Core.h"

class Ksiaze : public sky::Component {
public:
    // He has been hung on a rope; the rope animation, sound and sparkle come with the riders.
    void NaLinie() {}
};
