// Sound: clips by resource path, sources that play them, the listener, and pausing everything.
//
// Clips are WAV or OGG files in the content folder's sounds/, named by resource path below it without
// the extension ("Audio/ZombSm" is content/sounds/Audio/ZombSm.wav or .ogg; "DOOR" is
// content/sounds/DOOR.wav). In window runs they play through SDL2_mixer; headless runs (and runs
// where no audio device opens) use a recording backend: nothing is heard, every play is recorded
// (clip, source, pitch, volume, time) for tests, and sources still stop by themselves when their
// clip's length has played.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Register.h"
#include "engine/core/Routine.h"

namespace sky {

class AudioClip {
public:
    ~AudioClip();
    const std::string& path() const { return path_; }
    // Seconds at pitch 1 (0 when unknown).
    float length() const { return length_; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    // The clip at a resource path, cached; nullptr (logged once) when there is none.
    static std::shared_ptr<AudioClip> load(std::string_view path);
    // An asynchronous load: done on the next frame, holding the clip or nullptr.
    struct Request : AsyncState {
        std::string path;
        std::shared_ptr<AudioClip> result;
    };
    static std::shared_ptr<Request> loadAsync(std::string_view path);
    // Forgets cached clips no one holds (the engine's unload of unused resources).
    static int releaseUnused();

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    AudioClip() = default;
    std::string path_, file_;
    float length_ = 0;
    int rate_ = 0, channels_ = 0;
    std::unique_ptr<Impl> impl_;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Content: a clip field is set by its resource path; a missing file is logged and leaves no clip.
template <>
struct FieldCodec<AudioClipPtr> {
    static detail::Setter<AudioClipPtr> compile(const nlohmann::json& j, LoadContext& ctx);
};

// Plays one clip at a time on its object. Volume 0..1, pitch > 0 (1 normal; it also changes the
// speed), loop, mute (keeps playing silently). Disabling the source or its object stops it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    // Restarts the clip from the beginning (nothing without a clip or while disabled).
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // Plays `c` over whatever this source plays, at volume × volumeScale.
    void playOneShot(const AudioClipPtr& c, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Voice;  // the backend's playing state

private:
    friend class AudioModule;
    int voice_ = -1;
    bool paused_ = false;
};

// The ear of the scene: sound is heard only while an enabled listener exists on an active object.
// The master volume and the pause of all sound are the listener's, as statics.
class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;
    static float volume();  // master volume 0..1
    static void setVolume(float v);
    static bool paused();
    // Pauses (true) or resumes every source; sources started while paused wait too.
    static void setPaused(bool paused);
};

// What the recording backend (and, in window runs too, the mixer backend) saw played.
struct PlayRecord {
    std::string clip;        // the clip's resource path
    std::string source;      // the source's object name ("Audio2_1")
    std::string sourcePath;  // the source's object path ("AudioManager/Audio2_1")
    float pitch = 1;
    float volume = 1;  // the source's volume
    bool loop = false;
    bool muted = false;
    bool heard = true;  // an enabled listener existed, the sound was not paused or muted
    Vec3 position;      // where the source was
    double time = 0;    // scaled game time of the play
    uint64_t frame = 0;
};

// The plays seen since the engine started or the last clear(). A long session plays thousands of
// sounds, so only the most recent ones are kept (at least kKept, at most twice that); the counts by
// clip cover every play.
class AudioLog {
public:
    static constexpr size_t kKept = 1024;
    // The most recent plays, oldest first.
    static const std::vector<PlayRecord>& played();
    static void clear();
    // Plays of a clip path so far, including those no longer in played().
    static int count(std::string_view clipPath);
    // True when sound goes through SDL2_mixer (a window run with an audio device).
    static bool usingMixer();
};

}  // namespace sky
