// The dragon controller; only partly built so far: what the run model calls.
#pragma once

#include "engine/core/Core.h"

class Kulka : public sky::Component {
public:
    static sky::Ref<Kulka> instance;  // the dragon, registered when it starts

    int RodzajSmoka = 0;  // the kind of dragon; kind 2 takes no damage

    // The dragon takes a hit; the hurt reaction comes with the dragon's contacts.
    void Hurt();

    void onStart() override;
};
