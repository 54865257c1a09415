/*
 * Plays sounds on a fixed set of voices and records every play, whether or not a device is open. A
 * source's play() or playOneShot() goes to AudioModule::start(), which takes a voice, writes the
 * record and, with a mixer, starts the channel of the same number. onFrameEnd() then moves each
 * voice on, applies volume and pauses, and ends finished sounds. A source remembers only the voice
 * of its main clip, so source and voice have to be kept in step whenever a voice is stopped or
 * reused. Master volume, pause and the list of listeners are statics shared by all of this.
 */
#include "engine/audio/AudioModule.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/audio/AudioClipImpl.h"
#include "engine/core/DueQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sky {
namespace {
// The module that sources and the log reach; null while there is none, which the callers check
// for.
AudioModule* g_audio = nullptr;
// Also the number of mixer channels, so that voice i always plays on channel i.
constexpr int kVoices = 64;

// Outlives any one module: a new module resets the volume and the pause, while listeners add and
// remove themselves.
struct ListenerState {
    float volume = 1;
    bool paused = false;
    std::vector<AudioListener*> listeners;
};
ListenerState& ls() {
    static ListenerState s;
    return s;
}
struct Records {
    std::vector<PlayRecord> recent;
    std::map<std::string, int, std::less<>> counts;  // by clip path: as many as the content has clips

    void add(PlayRecord r) {
        ++counts[r.clip];
        // Trimming waits until 2048 records are held and then drops the oldest 1024 in one go, so
        // the cost of shifting the vector falls on one play in 1024 instead of on each.
        if (recent.size() >= 2 * AudioLog::kKept)
            recent.erase(recent.begin(), recent.begin() + static_cast<long>(recent.size() - AudioLog::kKept));
        recent.push_back(std::move(r));
    }
    void clear() {
        recent.clear();
        counts.clear();
    }
};
Records& records() {
    static Records r;
    return r;
}
bool anyListener() {
    for (auto* l : ls().listeners)
        if (l->isActiveAndEnabled()) return true;
    return false;
}
}  // namespace

AudioModule* AudioModule::current() {
    return g_audio;
}

AudioModule::AudioModule(Engine& engine) : engine_(engine), voices_(kVoices) {
    g_audio = this;
    ls().volume = 1;
    ls().paused = false;
    records().clear();
    // Starts from the engine's present count, so only unload calls made from now on release clips.
    lastUnloadCalls_ = engine.unloadUnusedCalls();
    // Returning with mixer_ still false is what selects the recorder; the two failures below end
    // the same way.
    if (engine.config().headless) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("no sound device (", SDL_GetError(), "): sounds are only recorded");
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarning("cannot open the sound device (", Mix_GetError(), "): sounds are only recorded");
        // Undoes the successful init above, since the destructor closes SDL audio only when mixer_
        // is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kVoices);
    mixer_ = true;
}

// The order matters: channels are halted, then chunks are freed while the device is still open,
// and only then is the mixer closed. Closed first, freeChunks() would skip the freeing.
AudioModule::~AudioModule() {
    onShutdown();
    if (mixer_) {
        Mix_HaltChannel(-1);
        AudioClip::Impl::freeAll();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_ = false;
    }
    // Leaves the pointer alone if a newer module has already taken it over.
    if (g_audio == this) g_audio = nullptr;
}

// Can run twice, by itself and again from the destructor: stopping an idle voice does nothing.
void AudioModule::onShutdown() {
    for (int i = 0; i < kVoices; ++i) stop(i);
    pending.clear();
}

void AudioModule::onBackground(bool inBackground) {
    // No frame runs while the game is away, so the recorder's voices stand still by themselves;
    // the mixer's channels play on unless told.
    if (!mixer_) return;
    if (inBackground) {
        Mix_Pause(-1);
        return;
    }
    // The pause on entering the background hit all channels; only voices held neither by their
    // source nor by the global pause are resumed.
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active && !voices_[i].paused && !ls().paused) Mix_Resume(i);
}

bool AudioModule::heard(const AudioSource& s) const {
    return anyListener() && !ls().paused && !s.mute;
}

// Volume is read from the source at each call, so changes to it reach a playing sound. Source
// volume 0.8, scale 0.5 and master 0.5 give 0.2, or 26 of the mixer's 128. An unheard sound gets 0
// but keeps its channel running.
void AudioModule::applyVolume(int i) {
    Voice& v = voices_[i];
    if (!mixer_ || !v.active) return;
    const AudioSource* s = v.source.get();
    float vol = s && heard(*s) ? math::clamp01(s->volume * v.volumeScale) * math::clamp01(ls().volume) : 0;
    Mix_Volume(i, static_cast<int>(vol * MIX_MAX_VOLUME + 0.5f));
}

int AudioModule::start(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot) {
    if (!clip) return -1;
    // A source has one main sound, so the old one ends first; an index of -1 is ignored by stop().
    // One-shots leave the main sound playing.
    if (!oneShot) stop(source.voice_);
    int slot = -1;
    for (int i = 0; i < kVoices && slot < 0; ++i)
        if (!voices_[i].active) slot = i;
    if (slot < 0) {  // every voice busy: the oldest one-shot gives way, else voice 0
        slot = 0;
        for (int i = 0; i < kVoices; ++i)
            if (voices_[i].oneShot) {
                slot = i;
                break;
            }
        // The source that loses its voice must forget the number, or its next stop() would silence
        // the sound that takes the voice over.
        if (voices_[slot].source && !voices_[slot].oneShot) voices_[slot].source->voice_ = -1;
        stop(slot);
    }
    Voice& v = voices_[slot];
    v = Voice{};
    v.active = true;
    v.source = &source;
    // The plain address is kept for comparison in stopAll() and playing(), while v.source is what
    // gives null once the source is destroyed.
    v.owner = &source;
    v.clip = clip;
    // A zero or negative pitch would keep the position from ever reaching the end. The record
    // below keeps the pitch as the source had it.
    v.pitch = source.pitch > 0.01f ? source.pitch : 0.01f;
    v.volumeScale = volumeScale;
    v.loop = oneShot ? false : source.loop;
    v.oneShot = oneShot;
    v.paused = ls().paused;

    PlayRecord rec;
    rec.clip = clip->path();
    rec.source = source.object().name();
    rec.sourcePath = source.object().path();
    rec.pitch = source.pitch;
    rec.volume = source.volume * volumeScale;
    rec.loop = v.loop;
    rec.muted = source.mute;
    rec.heard = heard(source);
    rec.position = source.transform().position();
    rec.time = Time::time();
    rec.frame = Time::frameCount();
    records().add(std::move(rec));

    if (mixer_) {
        // If the clip cannot be decoded, v.chunk stays null and onFrameEnd() times the voice by
        // the clip's length, as the recorder does.
        void* chunk = clip->impl()->chunk(v.pitch);
        if (chunk) {
            Mix_HaltChannel(slot);
            v.chunk = chunk;
            // Set before playing, so the sound doesn't begin at the volume the channel's last
            // sound left behind.
            applyVolume(slot);
            // The mixer's loop count is the number of repeats: -1 for ever, 0 to play once.
            Mix_PlayChannel(slot, static_cast<Mix_Chunk*>(chunk), v.loop ? -1 : 0);
            if (v.paused) Mix_Pause(slot);
        }
    }
    return slot;
}

// Accepts -1 and idle voices. It doesn't touch the source's voice_, so a caller that ends a main
// sound has to reset that itself.
void AudioModule::stop(int i) {
    if (i < 0 || i >= kVoices || !voices_[i].active) return;
    if (mixer_) Mix_HaltChannel(i);
    voices_[i] = Voice{};
}

// Matches by owner, so it also ends one-shots, whose voices the source doesn't know.
void AudioModule::stopAll(const AudioSource& source) {
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active && voices_[i].owner == &source) stop(i);
}

void AudioModule::setPaused(int i, bool paused) {
    if (i < 0 || i >= kVoices || !voices_[i].active) return;
    voices_[i].paused = paused;
    if (!mixer_) return;
    // Lifting a source's own pause doesn't resume the channel while all sound is paused;
    // onFrameEnd() does that once the global pause ends.
    bool hold = paused || ls().paused;
    if (hold)
        Mix_Pause(i);
    else
        Mix_Resume(i);
}

// The owner is compared because a voice may since have been given to another source. A paused
// voice counts as not playing.
bool AudioModule::playing(int i, const AudioSource* owner) const {
    return i >= 0 && i < kVoices && voices_[i].active && voices_[i].owner == owner && !voices_[i].paused;
}

float AudioModule::position(int i) const {
    if (i < 0 || i >= kVoices || !voices_[i].active) return 0;
    return static_cast<float>(voices_[i].position);
}

// Completes the loads queued by loadAsync(), which are due on the frame after the request. done is
// set last, after the result is in place.
void AudioModule::onInput() {
    takeDue(pending, engine_.time().frameCount, [](PendingLoad& load) {
        AudioClip::Request& r = *load.request;
        r.result = AudioClip::load(r.path);
        r.progress = 1;
        r.done = true;
    });
}

void AudioModule::onFrameEnd() {
    // The engine's unload of unused resources lets go of clips no one holds.
    if (engine_.unloadUnusedCalls() != lastUnloadCalls_) {
        lastUnloadCalls_ = engine_.unloadUnusedCalls();
        AudioClip::releaseUnused();
    }
    // Unscaled time, so sounds keep their speed when the game slows down or its time scale is 0.
    const double dt = engine_.time().unscaledDeltaTime;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.active) continue;
        AudioSource* s = v.source.get();
        if (!s) {  // its source was destroyed
            stop(i);
            continue;
        }
        // The source no longer names this voice as its main one, so nothing could stop or pause it
        // through voice_; it ends here.
        if (!v.oneShot && s->voice_ != i) {
            stop(i);
            continue;
        }
        if (!v.oneShot) v.loop = s->loop;
        // The frame in which the game went to the background still ends here.
        const bool hold = v.paused || ls().paused || engine_.inBackground();
        // Counted in clip seconds: half a second at pitch 2 moves the position on by 1 second.
        if (!hold) v.position += dt * v.pitch;
        const float len = v.clip ? v.clip->length() : 0;
        if (mixer_ && v.chunk) {
            // With a mixer the channel itself decides when a sound is over. A paused channel still
            // counts as playing, so a pause doesn't end it.
            if (!Mix_Playing(i)) {
                stop(i);
                if (!v.oneShot) s->voice_ = -1;
                continue;
            }
            if (len > 0 && v.position >= len) v.position = v.loop ? std::fmod(v.position, len) : len;
            applyVolume(i);
            // Brings the channel in line with the pause flags; this is how a global pause reaches
            // sounds already playing.
            if (hold && !Mix_Paused(i))
                Mix_Pause(i);
            else if (!hold && Mix_Paused(i))
                Mix_Resume(i);
        } else if (v.position >= len) {
            // The recorder: a sound ends when its length has played.
            if (v.loop && len > 0) {
                // Keeps the overshoot, so loops don't drift: 2.25 in a clip of 2 seconds goes on
                // at 0.25. A clip of length 0 ends even when looping.
                v.position = std::fmod(v.position, len);
            } else {
                // Read before stop(), which resets the voice that v refers to.
                bool own = !v.oneShot;
                stop(i);
                if (own) s->voice_ = -1;
            }
        }
    }
}

// ---- sources ----

void AudioSource::play() {
    AudioModule* m = AudioModule::current();
    if (!m) return;
    if (!isActiveAndEnabled()) {
        logWarning("cannot play a disabled sound source: ", object().path());
        return;
    }
    // Playing without a clip still ends what the source was playing before.
    if (!clip) {
        m->stop(voice_);
        voice_ = -1;
        return;
    }
    paused_ = false;
    // start() ends the previous main sound and returns the new voice, which later calls such as
    // pause() and time() use.
    voice_ = m->start(*this, clip, 1, false);
}

// Ends only the main sound; one-shots started by this source play on.
void AudioSource::stop() {
    if (AudioModule* m = AudioModule::current()) m->stop(voice_);
    voice_ = -1;
    paused_ = false;
}

void AudioSource::pause() {
    if (AudioModule* m = AudioModule::current(); m && voice_ >= 0) {
        m->setPaused(voice_, true);
        paused_ = true;
    }
}

void AudioSource::unPause() {
    if (AudioModule* m = AudioModule::current(); m && voice_ >= 0) {
        m->setPaused(voice_, false);
        paused_ = false;
    }
}

bool AudioSource::isPlaying() const {
    AudioModule* m = AudioModule::current();
    return m && m->playing(voice_, this);
}

float AudioSource::time() const {
    AudioModule* m = AudioModule::current();
    return m && voice_ >= 0 ? m->position(voice_) : 0;
}

// The voice number is dropped on purpose: a one-shot can't be paused or stopped by itself, and
// ends with its clip or when the source is disabled.
void AudioSource::playOneShot(const AudioClipPtr& c, float volumeScale) {
    AudioModule* m = AudioModule::current();
    if (!m || !c || !isActiveAndEnabled()) return;
    m->start(*this, c, volumeScale, true);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // Takes the one-shots along too, unlike stop().
    if (AudioModule* m = AudioModule::current()) m->stopAll(*this);
    voice_ = -1;
    paused_ = false;
}

void AudioSource::onDestroy() {
    onDisable();
}

// ---- the listener ----

float AudioListener::volume() {
    return ls().volume;
}
// Only stored here; playing channels take it up when onFrameEnd() next applies their volume.
void AudioListener::setVolume(float v) {
    ls().volume = math::clamp01(v);
}
bool AudioListener::paused() {
    return ls().paused;
}
// Sets the flag alone. Channels are paused or resumed at the next onFrameEnd(), and positions
// stand still while it is set.
void AudioListener::setPaused(bool paused) {
    ls().paused = paused;
}

// Listeners join the list when constructed, not when enabled, so anyListener() has to check each
// one's state.
AudioListener::AudioListener() {
    ls().listeners.push_back(this);
}
AudioListener::~AudioListener() {
    std::erase(ls().listeners, this);
}

// ---- the log ----

const std::vector<PlayRecord>& AudioLog::played() {
    return records().recent;
}
// Empties the counts by clip as well as the recent plays.
void AudioLog::clear() {
    records().clear();
}
int AudioLog::count(std::string_view clipPath) {
    auto it = records().counts.find(clipPath);
    return it == records().counts.end() ? 0 : it->second;
}
bool AudioLog::usingMixer() {
    return g_audio && g_audio->usingMixer();
}

// Volume and pitch are registered twice: as fields for content, and as properties so that they can
// be reached by name at run time.
SKY_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .property("volume", &AudioSource::volume)
        .property("pitch", &AudioSource::pitch);
}

SKY_COMPONENT(AudioListener) {}

SKY_MODULE(AudioModule, 110);

}  // namespace sky
