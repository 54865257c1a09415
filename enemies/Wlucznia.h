// A thrown weapon (spear, axe, bottle, arrow) as the soldiers throw it: the thrower spawns it from pool "P"
// and gives it its velocity; it flies on its own body and goes back to the pool after a few seconds.
// stand-in: the weapon's nose-first flight, sticking in the ground or the dragon, and the life it costs
#pragma once

#include "engine/core/Core.h"

class Wlucznia : public sky::Component {};
