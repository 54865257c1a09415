/*
 * Registers the component type by name, with no fields.
 */
#include "enemies/RunKonThief.h"

#include "engine/core/Register.h"

SKY_COMPONENT(RunKonThief) {}
