// Trails left behind a moving object: a smooth ribbon (SmoothTrail) or a line of smoke puffs
// (SmokeTrail). While `emitting`, the trail drops a point wherever its object has moved
// `minVertexDistance` since the last one; every point lives `time` seconds and fades as it ages, so
// a trail that stops emitting shrinks away behind its object. clear() forgets every point (a pooled
// trail does this when it is reused, so it does not streak from where it was last). Sorting comes
// from the renderer's layer and order.
//
// Points age in the late-frame step (frame step 5), by scaled time unless `unscaledTime`.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/Renderer.h"

namespace sky {

class Trail : public Renderer {
public:
    float time = 0.5f;            // seconds a point lives
    float minVertexDistance = 5;  // world units between points
    bool emitting = true;
    bool unscaledTime = false;
    Color colorStart = Color::white();   // at the object
    Color colorEnd = Color{1, 1, 1, 0};  // at the tail's end

    struct Point {
        Vec2 position;
        float age = 0;
        float seed = 0;  // 0..1, for the smoke's jitter
    };

    void setEmitting(bool on) { emitting = on; }
    bool isEmitting() const { return emitting; }
    void clear();
    // The points, oldest first.
    const std::deque<Point>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }

    // Ages the points by `seconds` and drops a new one if the object has moved far enough.
    void advance(float seconds);

    Rect worldBounds() const override;
    void onLateFrame() override;

protected:
    // How far a point reaches from its centre line, for the bounds.
    virtual float reach(const Point& p) const = 0;
    Color colorAt(float age01) const;
    std::deque<Point> points_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;

private:
    uint32_t rng_ = 0;
};

// A ribbon through the points, `widthStart` wide at the object and `widthEnd` at its end.
class SmoothTrail : public Trail {
public:
    float widthStart = 10;
    float widthEnd = 0;

    void draw(DrawList& list) override;

protected:
    float reach(const Point& p) const override;
};

// Puffs of smoke at the points that swell from `sizeStart` to `sizeEnd` and rise by `rise` units a
// second as they age.
class SmokeTrail : public Trail {
public:
    float sizeStart = 10;
    float sizeEnd = 30;
    float rise = 20;

    void draw(DrawList& list) override;
    // Where a puff shows now, after rising and drifting.
    Vec2 puffCentre(const Point& p) const;
    float puffSize(const Point& p) const;

protected:
    float reach(const Point& p) const override;
};

}  // namespace sky
