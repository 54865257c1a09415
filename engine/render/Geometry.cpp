/*
 * Supplies the out-of-line parts of the 2D affine map: its inverse, the flattening of a
 * transform's pose onto the plane, and the bounds of a mapped rectangle.
 */
#include "engine/render/Geometry.h"

#include "engine/core/Transform.h"

namespace sky {

Affine2 Affine2::inverse() const {
    float det = determinant();
    // A collapsed map has no inverse; this result sends every point to (-tx, -ty) instead of
    // dividing by zero.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, -tx, -ty};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::of(const Transform& t) {
    Quat q = t.rotation();
    Vec3 s = t.lossyScale();
    Vec3 ax = q * Vec3{s.x, 0, 0};
    Vec3 ay = q * Vec3{0, s.y, 0};
    Vec3 p = t.position();
    return {ax.x, ax.y, ay.x, ay.y, p.x, p.y};
}

Rect Affine2::applyBounds(const Rect& r) const {
    if (r.empty()) return r;
    Rect out = Rect::none();
    out = out.including(apply(r.min));
    out = out.including(apply(r.max));
    out = out.including(apply({r.min.x, r.max.y}));
    out = out.including(apply({r.max.x, r.min.y}));
    return out;
}

}  // namespace sky
