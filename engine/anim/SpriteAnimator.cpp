/*
 * Decodes sprite clips from JSON and plays them by turning elapsed time into a frame number. While
 * enabled, the component is registered with a tick function that feeds the frame's delta time to
 * update(), which works out the frame and lets show() put its sprite on the SpriteRenderer. The
 * current clip is looked up again by name at each step, so changing `clip` during play carries the
 * elapsed time over into the new clip.
 */
#include "engine/anim/SpriteAnimator.h"

#include <cmath>

#include "engine/anim/Animated.h"
#include "engine/anim/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Shapes.h"

namespace sky {

template <>
struct FieldCodec<SpriteClip> {
    static detail::Setter<SpriteClip> compile(const nlohmann::json& j, LoadContext& ctx) {
        namespace cj = contentjson;
        if (!j.is_object())
            return ctx.error("expected a sprite clip {\"name\", \"fps\", \"sprites\"}"), nullptr;
        if (!cj::onlyKeys(j, {"name", "fps", "loop", "frames", "sprites"}, ctx)) return nullptr;
        SpriteClip c;
        // An absent key keeps the default from SpriteClip (12 fps, looping); the first value that
        // fails to decode ends the chain.
        bool ok = cj::read(j, "name", c.name, ctx) && cj::read(j, "fps", c.fps, ctx) &&
                  cj::read(j, "loop", c.loop, ctx) && cj::read(j, "frames", c.frames, ctx) &&
                  cj::read(j, "sprites", c.sprites, ctx);
        if (!ok) return nullptr;
        if (c.name.empty()) return ctx.error("a sprite clip needs a name"), nullptr;
        // Written as a negation so that NaN is refused too.
        if (!(c.fps > 0)) return ctx.error("sprite clip " + c.name + " needs an fps above 0"), nullptr;
        return detail::assign(std::move(c));
    }
};

namespace {
void tick(Component& c) {
    static_cast<SpriteAnimator&>(c).update(Time::deltaTime());
}
}  // namespace

const SpriteClip* SpriteAnimator::active() const {
    if (clips.empty()) return nullptr;
    if (clip.empty()) return &clips.front();
    // With duplicate names the first clip wins. The pointer returned goes stale when `clips` is
    // changed.
    for (auto& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

std::string_view SpriteAnimator::currentClip() const {
    const SpriteClip* c = active();
    return c ? std::string_view(c->name) : std::string_view();
}

void SpriteAnimator::onEnable() {
    detail::addAnimated(*this, &tick);
    // Checking active() first keeps an animator without a usable clip from logging a warning each
    // time it is enabled.
    if (playOnEnable && active()) play(0.0f);
}

void SpriteAnimator::onDisable() {
    detail::removeAnimated(*this);
    playing_ = false;
}

void SpriteAnimator::play(float time) {
    const SpriteClip* c = active();
    if (!c) {
        logWarning("sprite animator on ", object().path(), " has no clip ", clip);
        return;
    }
    playing_ = true;
    time_ = std::max(0.0f, time);
    // A step of 0 seconds shows the frame at once instead of at the next tick; playing_ must
    // already be set, or update() would return early.
    update(0);
}

void SpriteAnimator::play(std::string_view name, float time) {
    for (auto& c : clips)
        if (c.name == name) {
            clip = c.name;
            play(time);
            return;
        }
    // An unknown name leaves the clip that is playing as it was.
    logWarning("sprite animator on ", object().path(), " has no clip ", name);
}

void SpriteAnimator::stop() {
    playing_ = false;
}

void SpriteAnimator::update(float seconds) {
    const SpriteClip* c = active();
    if (!playing_ || !c) return;
    time_ += seconds;
    const int n = c->frameCount();
    // The small addition keeps a time that rounds just below a frame boundary from showing the
    // previous frame: 0.25 s at 12 fps counts as frame 3, not 2.
    int f = static_cast<int>(std::floor(time_ * c->fps + 1e-6));
    if (c->loop) {
        // frameCount() is at least 1, so the division is defined. With 8 frames at 12 fps, 0.9 s
        // gives 10 and wraps to frame 2; time_ itself is not wrapped.
        f %= n;
    } else if (f >= n) {
        // A clip that does not loop rests on its last frame.
        f = n - 1;
        playing_ = false;
    }
    frame_ = std::max(0, f);
    show();
}

void SpriteAnimator::show() {
    const SpriteClip* c = active();
    if (!c || c->sprites.empty()) return;
    // update() has just limited frame_ to this clip's frame count, which equals the number of
    // sprites whenever there are any.
    if (auto* r = object().getComponent<SpriteRenderer>()) r->sprite = c->sprites[frame_];
}

SKY_COMPONENT(SpriteAnimator) {
    t.field("clips", &SpriteAnimator::clips)
        .field("clip", &SpriteAnimator::clip)
        .field("playOnEnable", &SpriteAnimator::playOnEnable);
}

}  // namespace sky
