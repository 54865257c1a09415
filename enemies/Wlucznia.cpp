#include "enemies/Wlucznia.h"

#include "engine/core/Register.h"

// Registers the weapon component, which has no fields or methods to expose.
SKY_COMPONENT(Wlucznia) {}
