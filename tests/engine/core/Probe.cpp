/*
 * Registers the field and methods of Probe that tests reach by name.
 */
#include "engine/core/Probe.h"

#include "engine/core/Register.h"

SKY_COMPONENT(Probe) {
    t.field("label", &Probe::label).method("Ping", &Probe::Ping).method("Take", &Probe::Take);
}
