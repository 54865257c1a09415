// The thief's cart of the intro castle; only partly built so far: the type the castle's chunk holds.
// The cart and its cut-scene come with the enemies.
#pragma once

#include "engine/core/Core.h"

class RunKonThief : public sky::Component {};
