/*
 * Keeps the list of existing renderers and works out the tint, pose and bounds that concrete
 * renderers draw with. Construction and destruction enter and leave a shared registry, in which
 * each renderer remembers its own place. Pose and world bounds share one cache: a changed
 * transform version or flip rebuilds the pose and drops the bounds with it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/InstanceList.h"
#include "engine/core/Register.h"
#include "engine/core/Transform.h"

namespace sky {
namespace {
InstanceList<Renderer>& registry() {
    static InstanceList<Renderer> r;
    return r;
}
}  // namespace

Renderer::Renderer() : registryIndex_(registry().add(this)) {}

Renderer::~Renderer() {
    registry().remove(registryIndex_);
}

const std::vector<Renderer*>& Renderer::all() {
    // The callback tells a renderer its current place, which its destructor later hands to
    // remove().
    return registry().all([](Renderer& r, size_t place) { r.registryIndex_ = place; });
}

Color Renderer::tint() const {
    if (!material) return color;
    const Color& m = material->color;
    return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

const Affine2& Renderer::realPose() const {
    const Transform& t = transform();
    if (pose_.valid && pose_.version == t.version() && pose_.flipX == flipX && pose_.flipY == flipY)
        return pose_.world;
    Affine2 m = Affine2::of(t);
    // Multiplied on the right, the flip acts before the pose, in the object's own space.
    if (flipX || flipY) m = m * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    pose_ = {true, false, t.version(), flipX, flipY, m, {}, {}};
    return pose_.world;
}

Affine2 Renderer::localToWorld() const {
    const Affine2& m = realPose();
    // The shift goes on after the cached real pose, which stays untouched.
    return shifted_ ? drawShift_ * m : m;
}

Rect Renderer::localBoundsToWorld(const Rect& local) const {
    const Affine2& m = realPose();
    if (!pose_.boundsValid || !(pose_.local == local)) {
        pose_.local = local;
        pose_.bounds = m.applyBounds(local);
        pose_.boundsValid = true;
    }
    return pose_.bounds;
}

SKY_COMPONENT(Renderer) {
    t.field("color", &Renderer::color)
        .field("material", &Renderer::material)
        .field("sortingLayer", &Renderer::sortingLayer)
        .field("sortingOrder", &Renderer::sortingOrder)
        .field("flipX", &Renderer::flipX)
        .field("flipY", &Renderer::flipY)
        .property("color", &Renderer::getColor, &Renderer::setColor)
        .property("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace sky
