// The rider's face switcher: the face index that the dragon asks for.
// stand-in: the rider's faces, shown on their objects
#pragma once

#include "engine/core/Core.h"

class Miny : public sky::Component {
public:
    int MinaTemp = 0;  // the face shown: 0 normal, 1 attack

    // Switches to face number `face`.
    void ZmienTwarz(int face) { MinaTemp = face; }
};
