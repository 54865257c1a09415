/*
 * Implements rotations, blends, angle arithmetic and spring smoothing on plain values; the one
 * state carried between calls is the velocity that callers pass to the smoothing functions by
 * reference. Angles go in and out in degrees and become radians just around the trigonometric
 * calls. The angle helpers build on repeat() through deltaAngle(), so a path across 0/360 takes
 * the short way. Near-zero lengths and equal bounds are caught before they can divide by zero.
 */
#include "engine/core/Math.h"

namespace sky {

Vec2 Vec2::normalized() const {
    float len = length();
    return len > 1e-5f ? *this / len : Vec2{};
}

Vec3 Vec3::normalized() const {
    float len = length();
    return len > 1e-5f ? *this / len : Vec3{};
}

// The axis may have any length above 1e-5, as it is normalized here. 90 degrees about z gives half
// = 45 degrees and about (0, 0, 0.707, 0.707).
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix; this short form holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270. A tiny negative angle would
// round up to 360 itself, hence the snap to 0.
static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vec3 Quat::eulerAngles() const {
    // Matrix entries of R = Ry * Rx * Rz that the angles are read back from.
    float r12 = 2 * (y * z - w * x);
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    float r02 = 2 * (x * z + w * y);
    float r22 = 1 - 2 * (x * x + y * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sx = math::clamp(-r12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // Beyond about 89.2 degrees of x, the y and z turns share an axis and cannot be told apart, so
    // z is set to 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.9999f) {
        az = std::atan2(r10, r11);
        ay = std::atan2(r02, r22);
    } else {
        float r00 = 1 - 2 * (y * y + z * z);
        float r20 = 2 * (x * z - w * y);
        az = 0;
        ay = std::atan2(-r20, r00);
    }
    return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Color Color::lerp(Color a, Color b, float t) {
    t = math::clamp01(t);
    return a + (b - a) * t;
}

namespace math {

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

float inverseLerp(float a, float b, float v) {
    // Bounds may be reversed: a = 10, b = 0, v = 4 gives 0.6.
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float len = d.length();
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

// floor makes negatives wrap upwards: repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
// rounding at the ends.
float repeat(float t, float length) {
    if (length == 0) return 0;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    return length - std::fabs(t - length);
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, then -20. Exactly half
// a turn stays +180.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float roundHalfEven(float v) {
    return std::nearbyint(v);
}  // the default rounding mode is to-even

int roundToInt(float v) {
    return static_cast<int>(roundHalfEven(v));
}

// The tolerance grows with the larger magnitude, about 0.001 at 1000, and has a floor near 9.5e-7
// for values around zero.
bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    // Capping the distance moves the working target closer, so the real one is kept for the
    // overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0;
    }
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    // Moves the target within half a turn of current, so 350 towards 10 aims at 370.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

template <class V>
static V smoothDampVec(V current, V target, V& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    V originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrLength();
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    V temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    V result = target + (change + temp) * e;
    // A positive dot product means the result lies beyond the target as seen from the start.
    if (V::dot(originalTarget - current, result - originalTarget) > 0) {
        result = originalTarget;
        velocity = V{};
    }
    return result;
}

Vec2 smoothDamp(Vec2 c, Vec2 t, Vec2& v, float st, float dt, float ms) {
    return smoothDampVec(c, t, v, st, dt, ms);
}
Vec3 smoothDamp(Vec3 c, Vec3 t, Vec3& v, float st, float dt, float ms) {
    return smoothDampVec(c, t, v, st, dt, ms);
}

}  // namespace math
}  // namespace sky
