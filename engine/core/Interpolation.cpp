#include "engine/core/Interpolation.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace sky {
namespace {

// The direction of a world rotation's x axis in the plane, radians.
float planeAngle(Quat q) {
    const Vec3 r = q * Vec3{1, 0, 0};
    if (std::fabs(r.x) < 1e-9f && std::fabs(r.y) < 1e-9f) return 0;
    return std::atan2(r.y, r.x);
}

float wrapAngle(float a) {
    return std::remainder(a, 2 * kPi);
}

}  // namespace

// Keeps the step poses of the transforms that interpolate: taken after each physics step (this module
// comes after the physics world, so contact callbacks count as part of the step), and at the end of
// the frame for the parts of a pose the game changed between steps.
class InterpolationModule final : public Module {
public:
    explicit InterpolationModule(Engine&) { current_ = this; }
    ~InterpolationModule() override {
        if (current_ == this) current_ = nullptr;
    }
    static InterpolationModule* current() { return current_; }

    static Transform::StepPose poseOf(const Transform& t) { return {t.position().xy(), t.rotation()}; }

    void add(Transform& t) {
        t.stepBefore_ = t.stepLast_ = poseOf(t);
        t.stepTaken_ = false;
        for (const Ref<Transform>& m : moving_)
            if (m.get() == &t) return;
        moving_.emplace_back(&t);
    }

    void onPhysicsStep(float) override {
        forEach([](Transform& t) {
            // The first step has no step before it (the game may have placed the object since it
            // was set to interpolate): it starts still.
            const Transform::StepPose now = poseOf(t);
            t.stepBefore_ = t.stepTaken_ ? t.stepLast_ : now;
            t.stepLast_ = now;
            t.stepTaken_ = true;
        });
    }

    void onFrameEnd() override {
        forEach([](Transform& t) {
            const Transform::StepPose now = poseOf(t);
            if (now.position != t.stepLast_.position)
                t.stepBefore_.position = t.stepLast_.position = now.position;
            if (!(now.rotation == t.stepLast_.rotation))
                t.stepBefore_.rotation = t.stepLast_.rotation = now.rotation;
        });
    }

private:
    template <class F>
    void forEach(F fn) {
        std::erase_if(moving_, [](const Ref<Transform>& m) { return !m || !m->interpolate_; });
        for (const Ref<Transform>& m : moving_) fn(*m.get());
    }

    static inline InterpolationModule* current_ = nullptr;
    std::vector<Ref<Transform>> moving_;
};

void Transform::setInterpolate(bool on) {
    interpolate_ = on;
    if (!on) return;
    if (InterpolationModule* m = InterpolationModule::current()) m->add(*this);
}

float Interpolation::stepFraction() {
    const Engine* e = Engine::tryCurrent();
    if (!e) return 1;
    const TimeState& t = e->time();
    if (!(t.fixedDeltaTime > 0)) return 1;
    return math::clamp01(static_cast<float>(t.physicsAccumulator / t.fixedDeltaTime));
}

DrawShift Interpolation::shiftOf(const Transform& t) {
    const Transform* moving = &t;
    while (moving && !moving->interpolate_) moving = moving->parent();
    if (!moving) return {};
    const float k = stepFraction();
    const Transform::StepPose now = InterpolationModule::poseOf(*moving);
    const Transform::StepPose &before = moving->stepBefore_, &last = moving->stepLast_;
    DrawShift s;
    s.pivot = now.position;
    // A part of the pose the game changed since the last step is drawn as it is.
    if (now.position == last.position) s.offset = (before.position - last.position) * (1 - k);
    if (now.rotation == last.rotation && !(before.rotation == last.rotation)) {
        const float turn = wrapAngle(planeAngle(before.rotation) - planeAngle(last.rotation)) * (1 - k);
        s.cos = std::cos(turn);
        s.sin = std::sin(turn);
    }
    return s;
}

SKY_MODULE(InterpolationModule, 30);

}  // namespace sky
