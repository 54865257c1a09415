// The dragon swap: the live dragon is replaced by another dragon object at the same place, and the
// run, the camera and the coin magnet follow the new one. Power-up packages and the publisher's
// offers bring in a dragon form this way; a timed form turns back into the normal dragon by the
// same steps (dragon/OdliczSmok).
#pragma once

#include "engine/core/Core.h"

class Kulka;

namespace dragonswap {

struct Options {
    float speedX = 3;     // the new dragon's horizontal speed: this times the old one's, taken positive
    float speedY = 3;     // its vertical speed: this times the old one's
    bool growIn = true;   // it scales in from a tenth over 0.9 s and its segments grow in
    bool fanfare = true;  // the camera draws back and "M_arh1" plays
};

// The dragon being replaced: the registered dragon while it is not being destroyed, else the run's
// current dragon (Master.PlayerSkr); nullptr when there is none.
Kulka* currentDragon();

// Replaces the current dragon by a copy of `form`; the new dragon's controller, or nullptr (logged)
// when there is no dragon to replace or `form` has no dragon controller.
Kulka* swap(const sky::Template& form, const Options& options = {});

}  // namespace dragonswap
