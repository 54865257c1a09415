// The watch the terrain's pass markers keep: once per frame, after it is drawn, is the dragon to the
// right of the marker yet?
#pragma once

#include "engine/core/Core.h"

// Ends the first time the run's dragon stands to the right of `marker`; waits while there is none.
sky::Routine waitForDragonToPass(const sky::Transform& marker);
