// Drawing between physics steps.
//
// Physics steps run at their own rate (50 a second) and pictures at the frame rate (60 a second), so
// a pose that changes only in physics steps would be drawn unchanged every sixth frame and the
// motion would judder. A transform set to interpolate (Transform::setInterpolate: a Rigidbody whose
// `interpolation` is Interpolate, the follow camera's rig) is drawn, with everything below it, at a
// pose between its poses at the end of its last two physics steps, by how far the frame has gone into
// the next step: the picture runs up to one step behind the simulation and moves evenly.
//
// Only pictures use it. Game code, physics, queries and visibility callbacks read the real poses, so
// a run plays exactly as it would without it.
//
// Position and rotation are taken separately: when the game changes one of them between physics steps
// (a rotation set every frame, a teleport), that one is drawn as it is, and the next step moves on
// from there.
#pragma once

#include "engine/core/Math.h"

namespace sky {

class Transform;

// A rigid motion of the plane that takes a real world pose to the drawn one:
// p' = pivot + offset + R(angle) (p - pivot).
struct DrawShift {
    Vec2 pivot{}, offset{};
    float cos = 1, sin = 0;
    bool identity() const { return offset.x == 0 && offset.y == 0 && sin == 0; }
    Vec2 apply(Vec2 p) const {
        const Vec2 d = p - pivot;
        return pivot + offset + Vec2{cos * d.x - sin * d.y, sin * d.x + cos * d.y};
    }
};

class Interpolation {
public:
    // How far the frame has gone from the last physics step towards the next, 0..1 (1 while no
    // physics runs, so that a still world is drawn as it is).
    static float stepFraction();
    // The motion that takes `t`'s real world pose to where a picture draws it: that of the nearest
    // transform at or above it that interpolates; the identity when none does.
    static DrawShift shiftOf(const Transform& t);
};

}  // namespace sky
