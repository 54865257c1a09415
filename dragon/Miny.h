// The rider's face switcher; only partly built so far: the face index that the dragon asks for.
// Showing the faces comes with the riders.
#pragma once

#include "engine/core/Core.h"

class Miny : public sky::Component {
public:
    int MinaTemp = 0;  // the face shown: 0 normal, 1 attack

    // Switches to face `mina`; the face objects come with the riders.
    void ZmienTwarz(int mina) { MinaTemp = mina; }
};
