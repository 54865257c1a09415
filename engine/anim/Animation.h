// The old-style animation component: a set of named clips played, rewound and cross-faded by name,
// with clip events (an event at a clip's length fires as the clip ends) and queued cross-fades.
//
//   {"type": "Animation", "clip": "Idle", "clips": [
//       {"name": "Idle", "length": 1, "wrapMode": "Loop"},
//       {"name": "K_Atak", "length": 0.6, "events": [{"time": 0.6, "function": "Koniec"}]}]}
//
// Clips advance after the per-frame callbacks (frame step 4) by the scaled frame time (or the real one
// with `unscaledTime`). A clip that plays once stops at its end and goes back to time 0; a clamped
// clip stays on its last moment. Enabling plays the default clip when `playAutomatically` is set;
// disabling stops and rewinds everything. Clips fading out run on without firing their events.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

namespace sky {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;
};

enum class QueueMode {
    CompleteOthers,  // start when every clip now playing has stopped
    PlayNow,         // start at once
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip; empty: the first
    bool playAutomatically = true;
    bool unscaledTime = false;

    // Plays the default clip, or the named one, stopping the others; a clip already playing carries on.
    // False (logged) when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Fades the named clip in and every other one out over `fadeLength` seconds.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    // Cross-fades into the clip once the clips now playing have ended (or now, with PlayNow).
    void crossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                         QueueMode mode = QueueMode::CompleteOthers);
    void playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    void stop();
    void stop(std::string_view name);
    // Back to time 0: every clip, or one.
    void rewind();
    void rewind(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // Seconds into the clip (0 for an unknown one).
    float time(std::string_view name) const;
    void setTime(std::string_view name, float seconds);
    // The clip's blend weight, 0..1.
    float weight(std::string_view name) const;
    bool hasClip(std::string_view name) const { return find(name) >= 0; }
    // The default clip's name.
    std::string_view defaultClip() const;

    // Advances by `seconds`; the animation module calls it each frame.
    void update(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    struct ClipState {
        bool playing = false;
        double time = 0;
        float weight = 0;
        float target = 0;
        float fadeRate = 0;  // weight per second towards the target; 0: there already
    };
    struct Queued {
        int clip;
        float fade;
    };
    int find(std::string_view name) const;
    int findLogged(std::string_view name) const;
    void sync();
    void startFade(int clip, float fadeLength);
    void stopClip(int i);
    void advanceClip(int i, double dt);

    std::vector<ClipState> state_;
    std::deque<Queued> queue_;
    uint64_t serial_ = 0;
};

}  // namespace sky
