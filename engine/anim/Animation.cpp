/*
 * Plays named clips as clocks with weights: time runs, fades move the weights, and events passed
 * on the way are fired on the owning object. Control calls set up state_, which matches clips
 * index for index, and the queue; update(), ticked while enabled, advances what plays and then
 * starts the next queued clip. Calls that change playback raise serial_, so an update in progress
 * sees that an event handler stepped in and gives up the rest of that frame.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animated.h"
#include "engine/anim/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace sky {

template <>
struct FieldCodec<WrapMode> {
    static detail::Setter<WrapMode> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<WrapMode>(j, ctx,
                                          {{"Once", WrapMode::Once},
                                           {"Loop", WrapMode::Loop},
                                           {"PingPong", WrapMode::PingPong},
                                           {"ClampForever", WrapMode::ClampForever}});
    }
};

template <>
struct FieldCodec<AnimationClip> {
    static detail::Setter<AnimationClip> compile(const nlohmann::json& j, LoadContext& ctx) {
        namespace cj = contentjson;
        if (!j.is_object()) return ctx.error("expected a clip {\"name\", \"length\"}"), nullptr;
        if (!cj::onlyKeys(j, {"name", "length", "speed", "wrapMode", "events"}, ctx)) return nullptr;
        AnimationClip c;
        bool ok = cj::read(j, "name", c.name, ctx) && cj::read(j, "length", c.length, ctx) &&
                  cj::read(j, "speed", c.speed, ctx) && cj::read(j, "wrapMode", c.wrapMode, ctx) &&
                  cj::read(j, "events", c.events, ctx);
        if (!ok) return nullptr;
        if (c.name.empty()) return ctx.error("a clip needs a name"), nullptr;
        // Written as a negation so that NaN is refused along with zero and negative lengths.
        if (!(c.length > 0)) return ctx.error("clip " + c.name + " needs a length above 0"), nullptr;
        return detail::assign(std::move(c));
    }
};

namespace {
void tick(Component& c) {
    auto& a = static_cast<Animation&>(c);
    a.update(a.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}
}  // namespace

void Animation::sync() {
    if (state_.size() != clips.size()) state_.resize(clips.size());
}

int Animation::find(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animation::findLogged(std::string_view name) const {
    int i = find(name);
    if (i < 0) logWarning("animation on ", object().path(), " has no clip ", name);
    return i;
}

std::string_view Animation::defaultClip() const {
    if (!clip.empty()) return clip;
    return clips.empty() ? std::string_view() : std::string_view(clips.front().name);
}

void Animation::onEnable() {
    sync();
    detail::addAnimated(*this, &tick);
    if (playAutomatically && !clips.empty()) play();
}

void Animation::onDisable() {
    detail::removeAnimated(*this);
    queue_.clear();
    // Everything goes back to defaults, times included, so enabling again does not resume a clip.
    // Raising serial_ ends an update whose event handler disabled the component.
    for (auto& s : state_) s = ClipState{};
    ++serial_;
}

bool Animation::play() {
    std::string name(defaultClip());
    if (name.empty()) return false;
    return play(name);
}

// Cuts to the clip at full weight and stops the others. Its time is kept: a clip stopped halfway
// resumes there unless rewound first. The queue is kept as well.
bool Animation::play(std::string_view name) {
    sync();
    const int c = findLogged(name);
    if (c < 0) return false;
    for (size_t i = 0; i < state_.size(); ++i)
        if (static_cast<int>(i) != c) stopClip(static_cast<int>(i));
    ClipState& s = state_[c];
    s.playing = true;
    s.weight = s.target = 1;
    s.fadeRate = 0;
    ++serial_;
    return true;
}

// Fades the clip in while the others playing fade out. The rate is weight per second: a fade of
// 0.25 s gives 4, so a 0.05 s frame moves each weight by 0.2. A length of zero or less cuts
// instead.
void Animation::startFade(int c, float fadeLength) {
    if (!(fadeLength > 0)) {
        play(clips[c].name);
        return;
    }
    for (size_t i = 0; i < state_.size(); ++i) {
        ClipState& s = state_[i];
        if (static_cast<int>(i) == c) {
            // A clip already playing, perhaps on its way out, turns round from its present weight
            // without a jump.
            if (!s.playing) s.weight = 0;
            s.playing = true;
            s.target = 1;
        } else if (s.playing) {
            s.target = 0;
        }
        s.fadeRate = 1 / fadeLength;
    }
    ++serial_;
}

void Animation::crossFade(std::string_view name, float fadeLength) {
    sync();
    const int c = findLogged(name);
    if (c >= 0) startFade(c, fadeLength);
}

void Animation::crossFadeQueued(std::string_view name, float fadeLength, QueueMode mode) {
    sync();
    const int c = findLogged(name);
    if (c < 0) return;
    if (mode == QueueMode::PlayNow || !isPlaying())
        startFade(c, fadeLength);
    else
        queue_.push_back({c, fadeLength});
}

// A fade of 0 makes startFade cut to the clip when its turn comes.
void Animation::playQueued(std::string_view name, QueueMode mode) {
    crossFadeQueued(name, 0, mode);
}

void Animation::stopClip(int i) {
    ClipState& s = state_[i];
    s.playing = false;
    s.weight = s.target = 0;
    s.fadeRate = 0;
}

void Animation::stop() {
    sync();
    for (size_t i = 0; i < state_.size(); ++i) stopClip(static_cast<int>(i));
    // Otherwise the next update would find nothing playing and start the queued clip.
    queue_.clear();
    ++serial_;
}

void Animation::stop(std::string_view name) {
    sync();
    if (int c = findLogged(name); c >= 0) {
        stopClip(c);
        ++serial_;
    }
}

void Animation::rewind() {
    sync();
    for (auto& s : state_) s.time = 0;
    ++serial_;
}

void Animation::rewind(std::string_view name) {
    sync();
    if (int c = findLogged(name); c >= 0) {
        state_[c].time = 0;
        ++serial_;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : state_)
        if (s.playing) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    int c = find(name);
    // A const query cannot call sync(), so state_ may still be shorter than clips.
    return c >= 0 && c < static_cast<int>(state_.size()) && state_[c].playing;
}

float Animation::time(std::string_view name) const {
    int c = find(name);
    return c >= 0 && c < static_cast<int>(state_.size()) ? static_cast<float>(state_[c].time) : 0.0f;
}

void Animation::setTime(std::string_view name, float seconds) {
    sync();
    if (int c = findLogged(name); c >= 0) {
        // The next update counts events from here, so those jumped over do not fire.
        state_[c].time = std::max(0.0f, seconds);
        ++serial_;
    }
}

float Animation::weight(std::string_view name) const {
    int c = find(name);
    return c >= 0 && c < static_cast<int>(state_.size()) ? state_[c].weight : 0.0f;
}

void Animation::advanceClip(int i, double dt) {
    ClipState& s = state_[i];
    const AnimationClip& c = clips[i];
    if (s.fadeRate > 0) {
        const float step = static_cast<float>(std::abs(dt)) * s.fadeRate;
        // min and max land exactly on the target, which the equality tests below rely on.
        s.weight =
            s.target > s.weight ? std::min(s.target, s.weight + step) : std::max(s.target, s.weight - step);
        if (s.weight == s.target) s.fadeRate = 0;
        if (s.target == 0 && s.weight == 0) {
            stopClip(i);
            return;
        }
    }
    const double from = s.time;
    const double clipDt = dt * c.speed;
    // Looping clips are not wrapped here: with length 2, time 1.9 and a step of 0.2 the time
    // stands at 2.1 and keeps growing.
    s.time += clipDt;
    const bool loops = c.wrapMode == WrapMode::Loop || c.wrapMode == WrapMode::PingPong;
    const bool ended = !loops && s.time >= c.length;
    // A clip fading out fires no events, nor does one that stands still or runs backwards.
    if (s.target > 0 && clipDt > 0) {
        std::vector<const AnimationEvent*> due;
        detail::collectEvents(c.events, c.length, loops, from, s.time, due);
        const uint64_t serial = serial_;
        detail::fireEvents(due, object(), [&] { return serial_ == serial && isActiveAndEnabled(); });
        // The ended flag dates from before the events; going on could stop a clip the handler has
        // just rewound.
        if (serial_ != serial) return;  // a handler played, stopped or rewound something
    }
    if (ended) {
        // A clamped clip stays playing on its last moment; a Once clip stops at 0, ready to play
        // from the start.
        if (c.wrapMode == WrapMode::ClampForever) {
            s.time = c.length;
        } else {
            stopClip(i);
            s.time = 0;
        }
    }
}

void Animation::update(float seconds) {
    sync();
    const double dt = seconds;
    for (size_t i = 0; i < state_.size(); ++i) {
        if (!state_[i].playing) continue;
        const uint64_t serial = serial_;
        advanceClip(static_cast<int>(i), dt);
        // Clips not yet reached and the queue wait for the next frame.
        if (serial_ != serial || !isActiveAndEnabled()) return;
    }
    if (!queue_.empty()) {
        // Clamped clips never end; like the looping ones they hold the queue back.
        bool busy = false;
        // Clips fading out do not count, so the queue moves on once the clip they gave way to has
        // ended.
        for (auto& s : state_) busy = busy || (s.playing && s.target > 0);
        if (!busy) {
            Queued q = queue_.front();
            queue_.pop_front();
            startFade(q.clip, q.fade);
        }
    }
}

SKY_COMPONENT(Animation) {
    t.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("unscaledTime", &Animation::unscaledTime);
}

}  // namespace sky
