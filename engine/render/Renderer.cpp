#include "engine/render/Renderer.h"

#include "engine/core/Register.h"
#include "engine/core/Transform.h"

namespace sky {
namespace {
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> r;
    return r;
}
size_t g_holes = 0;
}  // namespace

Renderer::Renderer() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

Renderer::~Renderer() {
    // Leaves a hole, filled by the next all(): creation order stays (draw-order ties follow it) and
    // unloading a scene of thousands of renderers stays linear.
    registry()[registryIndex_] = nullptr;
    ++g_holes;
}

const std::vector<Renderer*>& Renderer::all() {
    auto& r = registry();
    if (g_holes) {
        size_t w = 0;
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i]) {
                r[w] = r[i];
                r[w]->registryIndex_ = w;
                ++w;
            }
        r.resize(w);
        g_holes = 0;
    }
    return r;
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
    if (flipX || flipY) m = m * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    pose_ = {true, false, t.version(), flipX, flipY, m, {}, {}};
    return pose_.world;
}

Affine2 Renderer::localToWorld() const {
    const Affine2& m = realPose();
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
