// The sound module: voices (what is playing now) on SDL2_mixer channels in window runs, or on the
// recording backend in headless runs. Game code uses Audio.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace sky {

class Engine;

class AudioModule : public Module {
public:
    explicit AudioModule(Engine& engine);
    ~AudioModule() override;
    static AudioModule* current();

    void onInput() override;     // finishes asynchronous clip loads
    void onFrameEnd() override;  // advances voices, follows source settings, notices finished sounds
    void onShutdown() override;
    void onBackground(bool inBackground) override;  // every sound holds while the game is away

    bool usingMixer() const { return mixer_; }
    // Starts `clip` for `source`; oneShot voices do not replace the source's own voice. Returns the
    // voice index or -1.
    int start(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot);
    void stop(int voice);
    void setPaused(int voice, bool paused);
    bool playing(int voice, const AudioSource* owner) const;
    float position(int voice) const;
    // Stops every voice of this source (its own and its one-shots).
    void stopAll(const AudioSource& source);

    struct PendingLoad {
        std::shared_ptr<AudioClip::Request> request;
        uint64_t dueFrame;
    };
    std::vector<PendingLoad> pending;

private:
    struct Voice {
        bool active = false;
        Ref<AudioSource> source;
        const AudioSource* owner = nullptr;
        AudioClipPtr clip;
        float pitch = 1, volumeScale = 1;
        bool loop = false, paused = false, oneShot = false;
        double position = 0;    // seconds into the clip at pitch 1
        void* chunk = nullptr;  // the mixer's chunk (pitched copy) while on a channel
    };
    bool heard(const AudioSource& s) const;
    void applyVolume(int index);
    Engine& engine_;
    bool mixer_ = false;
    std::vector<Voice> voices_;
    int lastUnloadCalls_ = 0;
};

}  // namespace sky
