// The run controller's start and end event, declared among the shared services so that the run
// model can listen to it without including the run controller. Master::StartGry is this event under
// the name every caller and subscriber uses.
#pragma once

#include "engine/core/Event.h"

struct RunEvents {
    // Raised with true when a run starts (after the run reset, before GameOn is set) and with false
    // when it ends (after the screens were sent to page 6).
    static inline sky::Event<bool> StartGry;
};
