/*
 * Scales the sprite's transform and, independently, tf; without a run controller both keep the
 * scale they had.
 */
#include "run/effects/SizeOfPlamka.h"

#include "engine/core/Register.h"
#include "run/effects/EffectTarget.h"
#include "run/effects/ParticleSettings.h"

void SizeOfPlamka::onEnable() {
    const ParticleSettings* settings = ParticleSettings::current();
    if (!settings) return;
    // The scale is assigned, not multiplied, so reuse does not add up: a size of 3 gives {3, 3, 3}
    // each time.
    const float s = settings->SizePlamka;
    if (sky::Renderer* sprite = effects::target(*this, Spritee)) sprite->transform().setLocalScale({s, s, s});
    if (tf) tf->setLocalScale({s, s, s});
}

SKY_COMPONENT(SizeOfPlamka) {
    t.field("tf", &SizeOfPlamka::tf).field("Spritee", &SizeOfPlamka::Spritee);
}
