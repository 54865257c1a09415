// Plays one of its clips on its object's own audio source when an animation event calls PlaySound.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class SoundAnim : public sky::Component {
public:
    std::vector<sky::AudioClipPtr> Klipy;

    // A clip drawn from Klipy at a pitch drawn from 0.89 to 1.11; the source keeps its volume. Nothing
    // plays with no clips or no audio source.
    void PlaySound();

private:
    bool warned_ = false;  // the missing source is logged once
};
