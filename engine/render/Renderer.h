// The base of everything drawn: shapes, sprites, meshes, text, UI widgets, particles and trails.
//
// A renderer keeps its look (colour, material, sorting layer and order, flip) and answers two
// questions each frame: where it is (worldBounds, used for visibility in every run, windowed or not)
// and what it draws (draw, called only when a picture is made: in the window, for a screenshot or an
// offscreen frame). Visibility: when a renderer comes into the view of some enabled camera whose
// culling mask holds its object's layer, every enabled component of the object gets onBecameVisible;
// when no camera sees it any more (or it is disabled), onBecameInvisible.
//
// Subclasses override draw() and worldBounds(); they may override any component callback freely (the
// base needs none of them).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

namespace sky {

class Camera;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    Color color = Color::white();  // multiplied with the material's colour
    MaterialPtr material;          // optional: its colour tints, its main texture fills shapes and meshes
    int sortingLayer = 0;          // drawn in increasing layer, then order, then farther z first
    int sortingOrder = 0;
    bool flipX = false, flipY = false;

    // The colour to draw with: colour times the material's colour.
    Color tint() const;
    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
    // The material's main texture, if any.
    const Texture* materialTexture() const { return material ? material->mainTexture.get() : nullptr; }

    // Adds this renderer's world-space geometry. The sort key is already set from the renderer's
    // layer and order; a renderer that needs several keys may call list.begin() itself.
    // Must not change the scene.
    virtual void draw(DrawList& list) = 0;
    // Axis-aligned world-space bounds; an empty Rect is never visible. The visibility pass asks for
    // them every frame: a renderer whose shape sits in its own space answers with
    // localBoundsToWorld, which keeps the answer while nothing moves.
    virtual Rect worldBounds() const = 0;

    // The object's world pose with flipX / flipY applied about the object's origin. While the
    // renderer draws into a picture it is the drawn pose, which follows an interpolating transform at
    // or above the object between physics steps (see engine/core/Interpolation.h); everywhere else,
    // and for worldBounds, the real one.
    Affine2 localToWorld() const;

    // Seen by some camera at the last visibility pass.
    bool isVisible() const { return visible_; }
    bool isVisibleFrom(const Camera& camera) const;

    // Every renderer that exists (enabled or not), in creation order.
    static const std::vector<Renderer*>& all();

protected:
    // The world bounds of a rectangle in the object's own space (flips applied): worked out again
    // only when the transform's pose, the flips or the rectangle changed since the last call.
    Rect localBoundsToWorld(const Rect& local) const;

private:
    friend class RenderModule;
    size_t registryIndex_ = 0;
    // Set by the render module around draw(): the drawn pose is drawShift_ after the real one.
    bool shifted_ = false;
    Affine2 drawShift_;
    // The real pose and bounds last worked out, for the transform version and flips they belong to.
    struct PoseCache {
        bool valid = false, boundsValid = false;
        uint32_t version = 0;
        bool flipX = false, flipY = false;
        Affine2 world;
        Rect local, bounds;
    };
    mutable PoseCache pose_;
    const Affine2& realPose() const;
    bool visible_ = false;
    uint64_t seenMask_ = 0;   // bit i: seen by the i-th camera of the last pass
    uint64_t drawnMask_ = 0;  // bit i: drawn by the i-th camera of the last pass for a picture
};

}  // namespace sky
