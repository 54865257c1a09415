// The screen manager; only partly built so far: the current menu page.
#pragma once

#include "engine/core/Core.h"

class IntManager : public sky::Component {
public:
    int PodstronT = 0;  // the current menu page, -3 to 7; 7 while a run is on
};
