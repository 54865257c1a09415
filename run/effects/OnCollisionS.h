#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

// On a pooled piece of debris: a hard impact (above 150 world units per second) while the piece is on
// screen plays its sound on bank 2, at most five times per use.
class OnCollisionS : public sky::Component {
public:
    static constexpr float kHardImpact = 150;  // world units per second; this or softer is silent
    static constexpr int kSoundsPerUse = 5;

    sky::AudioClipPtr Dzwiek;
    int LiczbaDZwi = kSoundsPerUse;  // sounds left in this use

    void onEnable() override;
    void onCollisionEnter(const sky::Collision& collision) override;
};
