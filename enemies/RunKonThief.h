// The thief's cart of the intro castle: the type the castle's chunk holds.
// stand-in: the thief's cart and its cut-scene
#pragma once

#include "engine/core/Core.h"

class RunKonThief : public sky::Component {};
