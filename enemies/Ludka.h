// A boat on a water pool.
// stand-in: the boat's crew, its sailing, shots, hit points and sinking; here only a hull that floats
#pragma once

#include "engine/core/Core.h"

class Woda;

class Ludka : public sky::Component {
public:
    sky::Ref<Woda> WodaSkr;  // the pool that spawned it

    void onDestroy() override;
};
