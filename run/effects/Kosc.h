#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

// A bone of a fallen body: when it lands on the ground with gore on it sometimes leaves a small blood
// splat, and its knock sounds `liczba` times in its life (once, unless the object sets more).
class Kosc : public sky::Component {
public:
    static constexpr int kGroundLayer = 8;

    sky::AudioClipPtr pac;
    int liczba = 1;  // sounds left; nothing resets it

    void onCollisionEnter(const sky::Collision& collision) override;
};
