/*
 * Runs tweens: timed changes of a transform, a component property or a plain float passed to a
 * function. The Tweens functions fill in a TweenRecord and give it to TweenModule::make(), which
 * stores it and returns a handle sharing the record; the handle's setters then edit that record.
 * Once a frame the module advances its records through delay, loops and easing to apply(), and
 * finish() writes the last value before running the completion. Ending a tween only marks it dead,
 * and compact() removes it when no update is running.
 */
#include "engine/anim/Tween.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sky {

// Copied into a tween when it is made, so a change here affects only later tweens.
Ease Tweens::defaultEase = Ease::OutQuad;

namespace detail {

// The kind decides what capture() reads and apply() writes. For the two shakes the record's `end`
// holds the strength per axis, not a destination.
enum class TweenKind {
    Position,
    LocalPosition,
    Scale,
    LocalRotation,
    ShakePosition,
    ShakeRotation,
    Property,
    Value
};
// How a property's value is laid out in the four floats of Vec4f; the numbers use only the first.
enum class TweenValue { Float, Int, Color, Vec3 };
using Vec4f = std::array<float, 4>;

struct TweenRecord {
    TweenKind kind = TweenKind::Value;
    TweenValue type = TweenValue::Float;
    Ref<Component> target;  // the transform or the component with the property; a value tween's owner
    // Tells a tween whose target has since been destroyed, which must end, from one that never had
    // a target and runs on its own.
    bool hasTarget = false;
    const PropertyInfo* prop = nullptr;
    Vec4f start{}, end{};
    // Set when the caller chose the start value; it keeps the capture at the end of a delay from
    // replacing it.
    bool startGiven = false;
    float duration = 0;
    float delay = 0;
    double delayDone = 0;
    // Time since the delay ended, summed over all loops.
    double runTime = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool real = false;
    std::function<void(float)> update;
    // Completion: a function (optionally owned), or a method by name on a component or an object.
    std::function<void()> onComplete;
    Ref<Component> completeOwner;
    // Remembers that an owner was given, since an empty completeOwner alone could also mean that
    // there was none.
    bool completeOwned = false;
    Ref<Component> completeComponent;
    Ref<SceneObject> completeObject;
    std::string completeMethod;
    Value completeArg;
    // Dead records are skipped, and handles treat them as empty; `completed` is set as well only
    // when the tween reached its finish.
    bool dead = false;
    bool completed = false;
    uint64_t madeFrame = 0;
    uint32_t rng = 1;
};

}  // namespace detail

using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenValue;
using detail::Vec4f;

namespace {

Vec4f pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec4f pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec3 vec3(const Vec4f& a) {
    return {a[0], a[1], a[2]};
}

Vec4f blend(const Vec4f& a, const Vec4f& b, float t) {
    Vec4f out;
    // Not limited to the range between a and b: a curve that returns 1.2 goes a fifth past the
    // end, as overshooting curves need.
    for (int i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

// Shakes draw from their own small generator so that effects do not shift the game's random stream
// frame by frame.
float jitter(uint32_t& s) {
    // A xorshift step: a state of 0 would stay 0 for ever, which is why make() forces the lowest
    // bit of the seed to 1.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The low 24 bits fit a float exactly and are mapped to the range from -1 to about 1.
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
}

Component* owningComponent(const TweenRecord& r) {
    return r.hasTarget ? r.target.get() : nullptr;
}

// Reads the target's current value into r.start.
bool capture(TweenRecord& r) {
    Component* c = r.target.get();
    // Comes before the target check because a value tween has nothing to read and may have no
    // owner.
    if (r.kind == TweenKind::Value) return true;
    if (!c) return false;
    switch (r.kind) {
        case TweenKind::Position:
            r.start = pack(static_cast<Transform*>(c)->position());
            break;
        case TweenKind::LocalPosition:
        case TweenKind::ShakePosition:
            // A shake keeps this as its resting place, to which each frame's offset is added.
            r.start = pack(static_cast<Transform*>(c)->localPosition());
            break;
        case TweenKind::Scale:
            r.start = pack(static_cast<Transform*>(c)->localScale());
            break;
        case TweenKind::LocalRotation:
        case TweenKind::ShakeRotation:
            r.start = pack(static_cast<Transform*>(c)->localEulerAngles());
            break;
        case TweenKind::Property: {
            Value v = r.prop->get(*c);
            switch (r.type) {
                case TweenValue::Float:
                    r.start = {v.asFloat(), 0, 0, 0};
                    break;
                case TweenValue::Int:
                    r.start = {static_cast<float>(v.asInt()), 0, 0, 0};
                    break;
                case TweenValue::Color:
                    r.start = pack(v.asColor());
                    break;
                case TweenValue::Vec3:
                    r.start = pack(v.asVec3());
                    break;
            }
            break;
        }
        case TweenKind::Value:
            break;
    }
    return true;
}

Value toValue(TweenValue type, const Vec4f& a) {
    switch (type) {
        case TweenValue::Float:
            return Value(a[0]);
        case TweenValue::Int:
            // An int property is blended as a float and becomes a whole number only here, so
            // rounding does not build up from frame to frame.
            return Value(math::roundToInt(a[0]));
        case TweenValue::Color:
            return Value(Color{a[0], a[1], a[2], a[3]});
        case TweenValue::Vec3:
            return Value(vec3(a));
    }
    return {};
}

Vec4f fromValue(TweenValue type, const Value& v) {
    switch (type) {
        case TweenValue::Float:
            return {v.asFloat(), 0, 0, 0};
        case TweenValue::Int:
            return {static_cast<float>(v.asInt()), 0, 0, 0};
        case TweenValue::Color:
            return pack(v.asColor());
        case TweenValue::Vec3:
            return pack(v.asVec3());
    }
    return {};
}

// Writes the value at eased progress `e` (raw progress `p` drives the shakes' decay).
void apply(TweenRecord& r, float e, float p, bool atEnd) {
    Component* c = r.target.get();
    if (r.kind == TweenKind::Value) {
        // Also runs for a tween without an owner, so it must stay ahead of the null check below.
        if (r.update) r.update(r.start[0] + (r.end[0] - r.start[0]) * e);
        return;
    }
    if (!c) return;
    if (r.kind == TweenKind::Property) {
        // Goes through the property's own setter on every frame.
        r.prop->set(*c, toValue(r.type, blend(r.start, r.end, e)));
        return;
    }
    auto* t = static_cast<Transform*>(c);  // every other kind targets a transform
    switch (r.kind) {
        case TweenKind::Position:
            t->setPosition(vec3(blend(r.start, r.end, e)));
            break;
        case TweenKind::LocalPosition:
            t->setLocalPosition(vec3(blend(r.start, r.end, e)));
            break;
        case TweenKind::Scale:
            t->setLocalScale(vec3(blend(r.start, r.end, e)));
            break;
        case TweenKind::LocalRotation:
            // Each angle is blended as a plain number, with no search for the shorter way round:
            // from 350 to 10 degrees passes through 180.
            t->setLocalEulerAngles(vec3(blend(r.start, r.end, e)));
            break;
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation: {
            // Starting from the captured value each time, rather than from the current one, keeps
            // the shake from drifting away.
            Vec3 v = vec3(r.start);
            if (!atEnd) {
                // Strength falls in a straight line with raw progress: half of it is left at p =
                // 0.5. The eased value is not used, so choosing an ease has no effect on a shake.
                const float amp = 1 - p;
                // Braces evaluate their elements from left to right, so the axes take their draws
                // in a fixed order; parentheses would not promise that.
                v += Vec3{r.end[0] * jitter(r.rng), r.end[1] * jitter(r.rng), r.end[2] * jitter(r.rng)} * amp;
            }
            if (r.kind == TweenKind::ShakePosition)
                t->setLocalPosition(v);
            else
                t->setLocalEulerAngles(v);
            break;
        }
        case TweenKind::Property:
        case TweenKind::Value:
            break;
    }
}

void runCompletion(TweenRecord& r) {
    // A function whose owner is gone is skipped; one set without an owner runs regardless.
    if (r.onComplete && (!r.completeOwned || r.completeOwner)) {
        auto fn = r.onComplete;  // the callback may replace the tween's own
        fn();
    }
    // Independent of the function above: a tween may have both, and the function runs first. If
    // the component or object has been destroyed, nothing is called.
    if (!r.completeMethod.empty()) {
        if (Component* c = r.completeComponent.get()) {
            if (const MethodInfo* m = c->type().method(r.completeMethod))
                m->call(*c, r.completeArg);
            else
                logWarning("tween: ", c->typeName(), " on ", c->object().path(), " has no method ",
                           r.completeMethod);
        } else if (SceneObject* o = r.completeObject.get()) {
            o->sendMessage(r.completeMethod, r.completeArg);
        }
    }
}

bool underTree(const SceneObject* o, const SceneObject& root, bool includeInactive) {
    // Tests only the starting object's own activity in the hierarchy; the walk up to the root that
    // follows ignores activity.
    if (!includeInactive && !o->activeInHierarchy()) return false;
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

// Owns the tweens of one engine and advances them in frame step 4.
class TweenModule final : public Module {
public:
    explicit TweenModule(Engine&) { current_ = this; }
    ~TweenModule() override {
        // Clears the pointer only if it is still this module's, so destroying an older module does
        // not cut off a newer one.
        if (current_ == this) current_ = nullptr;
    }
    static TweenModule* current() { return current_; }

    // Registers a new tween: it takes the default ease and its target's value now (a delay, once set,
    // takes the value again when it is over).
    static TweenHandle make(std::shared_ptr<TweenRecord> r) {
        TweenModule* m = current_;
        if (!m) {
            logError("tween made with no running engine");
            return {};
        }
        // Lets onAfterFrame() pass over the tween for the rest of this frame, so its first step
        // comes in the next one.
        r->madeFrame = Time::frameCount();
        // Overwrites whatever the record held, so a particular ease has to be set through the
        // handle after make() returns.
        r->ease = Tweens::defaultEase;
        // Only a shake draws: a fade or a move takes nothing from the game's random source, so what
        // the scenery fades never changes the draws of a run.
        if (r->kind == TweenKind::ShakePosition || r->kind == TweenKind::ShakeRotation)
            r->rng = Random::next() | 1u;
        // Tweens already running on the same target are left alone; if two write the same thing,
        // the one made later is advanced later and its value stays.
        m->records_.push_back(r);
        if (!r->startGiven) capture(*r);
        return TweenHandle(r);
    }

    void onAfterFrame() override {
        const uint64_t frame = Time::frameCount();
        const float scaled = Time::deltaTime();
        const float real = Time::unscaledDeltaTime();
        // While this is above 0 compact() does nothing, so a callback that kills tweens neither
        // shifts the indices of this loop nor destroys a function that is being called from it.
        ++updating_;
        const size_t n = records_.size();  // tweens made by callbacks wait for the next frame
        for (size_t i = 0; i < n; ++i) {
            // A callback may add tweens and make the vector reallocate, so a reference into it
            // would not do.
            auto r = records_[i];  // keeps the record alive while its callbacks run
            // A callback earlier in this loop may have killed this one. The frame test covers
            // tweens made earlier in the same frame, before this step.
            if (r->dead || r->madeFrame == frame) continue;
            if (r->hasTarget && !r->target) {
                // Ends without a last value or a completion, since finish() is not called.
                r->dead = true;
                continue;
            }
            advance(*r, r->real ? real : scaled);
        }
        --updating_;
        compact();
    }

    void onShutdown() override {
        for (auto& r : records_) r->dead = true;
        compact();
    }

    void complete(TweenRecord& r) {
        if (!r.dead) finish(r);
    }

    void kill(TweenRecord& r) {
        r.dead = true;
        compact();
    }

    template <class Pred>
    int killWhere(Pred pred) {
        int killed = 0;
        // Marks first and erases afterwards, in one pass. Completions do not run for killed
        // tweens.
        for (auto& r : records_)
            if (!r->dead && pred(*r)) {
                r->dead = true;
                ++killed;
            }
        compact();
        return killed;
    }

    template <class Pred>
    int countWhere(Pred pred) const {
        int n = 0;
        // Tweens whose target has been destroyed stay in the list until the next update, so they
        // are left out here.
        for (auto& r : records_)
            if (!r->dead && (!r->hasTarget || r->target) && pred(*r)) ++n;
        return n;
    }

private:
    void advance(TweenRecord& r, double dt) {
        if (r.delayDone < r.delay) {
            const double need = r.delay - r.delayDone;
            if (dt < need) {
                r.delayDone += dt;
                return;
            }
            // What remains of the step goes into the tween: with 0.04 s of delay left and a step
            // of 0.1 s, it starts 0.06 s in.
            dt -= need;
            r.delayDone = r.delay;
            if (!r.startGiven) capture(r);  // from where the target is when the delay is over
        }
        r.runTime += dt;
        // Keeps the division below from dividing by 0. Such a tween finishes on its first step
        // after the delay, whatever its loop count.
        if (r.duration <= 0) return finish(r);
        // A little slack so that a tween of N frames' length ends on the Nth frame despite rounding.
        const double loopsRun = (r.runTime + 1e-6) / r.duration;
        // A negative count means endless, so such a tween passes this test and goes on until it is
        // killed, completed or loses its target.
        if (r.loops >= 0 && loopsRun >= r.loops) return finish(r);
        const double whole = std::floor(loopsRun);
        // The clamp is needed because `whole` comes from the time with slack added: just short of
        // a loop's end it can already be one higher, which makes the difference slightly negative.
        float p = static_cast<float>(std::min(1.0, std::max(0.0, r.runTime / r.duration - whole)));
        // Odd loops run backwards. With a duration of 1 s and a run time of 1.25 s, `whole` is 1
        // and p is 0.25, which becomes 0.75 on the way back.
        const bool backwards = r.loopType == LoopType::PingPong && static_cast<long long>(whole) % 2 == 1;
        if (backwards) p = 1 - p;
        apply(r, ease(r.ease, p), p, false);
    }

    void finish(TweenRecord& r) {
        // The last loop decides where the tween rests: PingPong with 2 loops ends back at the
        // start, with 3 at the end. An endless tween completed by hand counts as having one loop.
        const int last = r.loops > 0 ? r.loops - 1 : 0;
        const bool backwards = r.loopType == LoopType::PingPong && last % 2 == 1;
        const float p = backwards ? 0.0f : 1.0f;
        // Easing p = 1 gives 1 for every curve but Punch, whose 0 puts the target back on its
        // start value. A shake is written without its offset.
        apply(r, ease(r.ease, p), p, true);
        // Set before the completion runs, so a callback that calls complete() or kill() on this
        // tween's handle finds it dead and does nothing.
        r.dead = true;
        r.completed = true;
        runCompletion(r);
    }

    // Drops finished tweens; a handle may keep its record, so the callbacks and what they hold go now.
    void compact() {
        // Records marked dead in the meantime are removed by the call at the end of
        // onAfterFrame().
        if (updating_) return;
        std::erase_if(records_, [](const std::shared_ptr<TweenRecord>& r) {
            if (!r->dead) return false;
            r->update = nullptr;
            r->onComplete = nullptr;
            return true;
        });
    }

    static inline TweenModule* current_ = nullptr;
    std::vector<std::shared_ptr<TweenRecord>> records_;
    int updating_ = 0;
};

SKY_MODULE(TweenModule, 200);

// ---- handle ----

std::shared_ptr<TweenRecord> TweenHandle::live() const {
    const auto& r = rec_;
    if (!r || r->dead) return nullptr;
    if (r->hasTarget && !r->target) return nullptr;
    return r;
}

bool TweenHandle::alive() const {
    return live() != nullptr;
}

bool TweenHandle::completed() const {
    // Reads the record directly because live() is empty once a tween has finished. It stays false
    // for a tween that was killed or lost its target.
    return rec_ && rec_->completed;
}

void TweenHandle::kill() {
    if (auto r = live())
        if (auto* m = TweenModule::current()) m->kill(*r);
}

void TweenHandle::complete() {
    // The local pointer keeps the record alive even if the completion assigns a new tween to this
    // very handle.
    if (auto r = live())
        if (auto* m = TweenModule::current()) m->complete(*r);
}

TweenHandle& TweenHandle::ease(Ease e) {
    if (auto r = live()) r->ease = e;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (auto r = live())
        if (r->runTime == 0) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (auto r = live()) {
        // 0 is raised to 1, and every negative count is stored as -1, for endless.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::realTime(bool real) {
    // The clock is picked anew each frame, so this may be switched while the tween runs.
    if (auto r = live()) r->real = real;
    return *this;
}

TweenHandle& TweenHandle::from(const Value& start) {
    if (auto r = live()) {
        switch (r->kind) {
            case TweenKind::Property:
                r->start = fromValue(r->type, start);
                break;
            case TweenKind::Value:
                r->start = {start.asFloat(), 0, 0, 0};
                break;
            default:
                r->start = pack(start.asVec3());
                break;
        }
        r->startGiven = true;
        // Progress 0 is passed in directly, without the curve, and atEnd keeps a shake still. For
        // a value tween this calls its update function straight away.
        apply(*r, 0, 0, true);  // the target shows the start value at once
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn, Component* owner) {
    if (auto r = live()) {
        r->onComplete = std::move(fn);
        r->completeOwner = owner;
        // Recorded separately so that the completion is dropped, not run, if this owner is
        // destroyed first.
        r->completeOwned = owner != nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(Component& target, std::string method, Value arg) {
    if (auto r = live()) {
        r->completeComponent = &target;
        // Only one receiver may be set, because runCompletion() tries the component first; the
        // object overload clears the component in the same way.
        r->completeObject.reset();
        r->completeMethod = std::move(method);
        r->completeArg = std::move(arg);
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(SceneObject& target, std::string method, Value arg) {
    if (auto r = live()) {
        r->completeObject = &target;
        r->completeComponent.reset();
        r->completeMethod = std::move(method);
        r->completeArg = std::move(arg);
    }
    return *this;
}

float TweenHandle::elapsed() const {
    // Leaves out the delay and goes on counting across loops, so it can exceed duration(), which
    // is the length of one loop.
    return rec_ ? static_cast<float>(rec_->runTime) : 0.0f;
}

float TweenHandle::duration() const {
    return rec_ ? rec_->duration : 0.0f;
}

bool TweenHandle::operator==(const TweenHandle& o) const {
    // Equal when both share one record; two empty handles are equal as well.
    return rec_ == o.rec_;
}

// ---- making tweens ----

namespace {
std::shared_ptr<TweenRecord> transformRecord(TweenKind kind, Transform& t, Vec3 to, float duration) {
    auto r = std::make_shared<TweenRecord>();
    r->kind = kind;
    r->type = TweenValue::Vec3;
    // apply() and capture() cast the target to Transform for every kind made here, so those kinds
    // must not be given any other component.
    r->target = &t;
    r->hasTarget = true;
    r->end = pack(to);
    // A negative duration becomes 0, which finishes on the first step.
    r->duration = std::max(0.0f, duration);
    return r;
}
}  // namespace

TweenHandle Tweens::move(Transform& t, Vec3 to, float duration) {
    return TweenModule::make(transformRecord(TweenKind::Position, t, to, duration));
}
TweenHandle Tweens::moveLocal(Transform& t, Vec3 to, float duration) {
    return TweenModule::make(transformRecord(TweenKind::LocalPosition, t, to, duration));
}
TweenHandle Tweens::scale(Transform& t, Vec3 to, float duration) {
    return TweenModule::make(transformRecord(TweenKind::Scale, t, to, duration));
}
TweenHandle Tweens::rotateLocal(Transform& t, Vec3 eulerTo, float duration) {
    return TweenModule::make(transformRecord(TweenKind::LocalRotation, t, eulerTo, duration));
}
TweenHandle Tweens::shakePosition(Transform& t, Vec3 strength, float duration) {
    return TweenModule::make(transformRecord(TweenKind::ShakePosition, t, strength, duration));
}
TweenHandle Tweens::shakeRotation(Transform& t, Vec3 strength, float duration) {
    return TweenModule::make(transformRecord(TweenKind::ShakeRotation, t, strength, duration));
}
TweenHandle Tweens::punchPosition(Transform& t, Vec3 amount, float duration) {
    // Works as a move to the offset position under the Punch curve, which ends on 0 and so brings
    // the transform back. The ease has to come after the tween is made, as making it sets the
    // default.
    return moveLocal(t, t.localPosition() + amount, duration).ease(Ease::Punch);
}
TweenHandle Tweens::punchScale(Transform& t, Vec3 amount, float duration) {
    return scale(t, t.localScale() + amount, duration).ease(Ease::Punch);
}
TweenHandle Tweens::punchRotation(Transform& t, Vec3 amount, float duration) {
    return rotateLocal(t, t.localEulerAngles() + amount, duration).ease(Ease::Punch);
}

TweenHandle Tweens::property(Component& target, std::string_view name, const Value& to, float duration) {
    const PropertyInfo* p = target.type().property(name);
    if (!p) {
        logError("tween: ", target.typeName(), " on ", target.object().path(), " has no property ", name);
        return {};
    }
    auto r = std::make_shared<TweenRecord>();
    r->kind = TweenKind::Property;
    // Borrowed, not copied: the type's property information must outlive the tween.
    r->prop = p;
    r->target = &target;
    r->hasTarget = true;
    r->duration = std::max(0.0f, duration);
    // The property's present value fixes the type for the tween's whole life; `to` is then read as
    // that type.
    const Value now = p->get(target);
    const auto& s = now.storage();
    if (std::holds_alternative<int>(s))
        r->type = TweenValue::Int;
    else if (std::holds_alternative<float>(s))
        r->type = TweenValue::Float;
    else if (std::holds_alternative<Color>(s))
        r->type = TweenValue::Color;
    else if (std::holds_alternative<Vec3>(s))
        r->type = TweenValue::Vec3;
    else {
        logError("tween: property ", name, " of ", target.typeName(), " is not a number, colour or vector");
        return {};
    }
    r->end = fromValue(r->type, to);
    return TweenModule::make(r);
}

TweenHandle Tweens::property(SceneObject& target, std::string_view name, const Value& to, float duration) {
    // The first component that has the property is used, even if others on the object have it too.
    for (auto& c : target.components())
        if (c->type().property(name)) return property(*c, name, to, duration);
    logError("tween: no component of ", target.path(), " has the property ", name);
    return {};
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> update,
                          Component* owner) {
    auto r = std::make_shared<TweenRecord>();
    r->kind = TweenKind::Value;
    r->start = {from, 0, 0, 0};
    // There is no target to read a start from, so `from` is marked as given.
    r->startGiven = true;
    r->end = {to, 0, 0, 0};
    r->duration = std::max(0.0f, duration);
    r->update = std::move(update);
    // With an owner the tween ends when the owner is destroyed, and the kill functions can find it
    // through the owner. Without one, only killEverything() and the handle reach it.
    if (owner) {
        r->target = owner;
        r->hasTarget = true;
    }
    return TweenModule::make(r);
}

int Tweens::killTweensOf(const Component& c) {
    auto* m = TweenModule::current();
    if (!m) return 0;
    return m->killWhere([&](TweenRecord& r) { return r.hasTarget && r.target.get() == &c; });
}

int Tweens::killAll(const SceneObject& o) {
    auto* m = TweenModule::current();
    if (!m) return 0;
    return m->killWhere([&](TweenRecord& r) {
        Component* c = owningComponent(r);
        // Looks at this object alone; tweens on its children are left running.
        return c && &c->object() == &o;
    });
}

int Tweens::killTree(const SceneObject& o, bool includeInactive) {
    auto* m = TweenModule::current();
    if (!m) return 0;
    return m->killWhere([&](TweenRecord& r) {
        Component* c = owningComponent(r);
        // The root's own tweens go even when it is inactive; includeInactive matters only for the
        // objects below it.
        return c && underTree(&c->object(), o, includeInactive || &c->object() == &o);
    });
}

int Tweens::killEverything() {
    auto* m = TweenModule::current();
    return m ? m->killWhere([](TweenRecord&) { return true; }) : 0;
}

int Tweens::count() {
    auto* m = TweenModule::current();
    return m ? m->countWhere([](const TweenRecord&) { return true; }) : 0;
}

int Tweens::countOf(const SceneObject& o) {
    auto* m = TweenModule::current();
    if (!m) return 0;
    return m->countWhere([&](const TweenRecord& r) {
        Component* c = owningComponent(r);
        return c && &c->object() == &o;
    });
}

}  // namespace sky
