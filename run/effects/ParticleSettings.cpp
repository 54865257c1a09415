/*
 * Copies the shared settings into a particle system; the run controller itself is the settings
 * object, seen through its ParticleSettings base.
 */
#include "run/effects/ParticleSettings.h"

#include "engine/fx/ParticleSystem.h"
#include "run/Master.h"

const ParticleSettings* ParticleSettings::current() {
    return Master::instance.get();
}

void ParticleSettings::take(sky::ParticleSystem* particles, Takes takes) {
    const ParticleSettings* settings = current();
    if (!settings || !particles) return;
    // The colour is a member pointer that is used unchecked, so each caller must name one.
    particles->setStartColor(settings->*takes.colour);
    if (takes.size) particles->setStartSize(settings->PartSize);
    if (takes.speed) particles->setStartSpeed(settings->PartSpeed);
}
