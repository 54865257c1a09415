// The sound manager; only partly built so far: the music source that the music switch drives.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class AudioManager : public sky::Component {
public:
    static sky::Ref<AudioManager> instance;

    sky::Ref<sky::AudioSource> MusicSource;

    void onCreate() override;
};
