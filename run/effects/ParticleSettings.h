// The current particle settings. Most effects (dust, smoke, sparks, splinters, stains, blasts) are
// templates spawned from the world pool "P", and one template serves every colour and size: the
// spawner writes the settings its effect reads just before it spawns it, and the reader components on
// the template (PartDym, PartKol, PartSizeSpeed, PartikleKolor, SizeOfPlamka, the blast ring) take
// them when the spawn enables the instance, inside the spawner's own step. Nothing resets them: an
// effect spawned without a write gets what the last writer left.
//
// The run controller holds them (Master.PartKol, Master.SizePlamka, ...); they are a struct of their
// own so that the readers need nothing else of the run.
#pragma once

#include "engine/core/Math.h"

namespace sky {
class ParticleSystem;
}

struct ParticleSettings {
    sky::Color PartKol = sky::Color::white();     // particle start colour
    sky::Color PartDymKol = sky::Color::white();  // smoke start colour
    float PartSize = 40;                          // particle start size
    float PartSpeed = 500;                        // particle start speed
    float SizePlamka = 0;                         // uniform scale of a stain or scorch mark
    float BTime = 0;                              // duration of a blast ring, seconds
    float BSkala = 0;                             // final scale of a blast ring

    // The run controller's settings; nullptr while there is no run controller.
    static const ParticleSettings* current();

    // What a reader takes into its particle system: the start colour from one of the two colour
    // settings, and the start size and speed when asked.
    struct Takes {
        sky::Color ParticleSettings::*colour;
        bool size = false;
        bool speed = false;
    };
    // Gives `particles` what `takes` names from the current settings; nothing without a run controller
    // or a particle system.
    static void take(sky::ParticleSystem* particles, Takes takes);
};
