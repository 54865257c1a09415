// Orthographic cameras. A camera shows the world around its object's position: `orthographicSize`
// world units from the middle of its view to the top edge, the width following the aspect of its
// part of the screen. Cameras draw in increasing depth; each shows only the objects whose layer is in
// its culling mask. The main scene has a world camera and a screen-overlay camera (higher depth,
// clear flags DepthOnly, culling the UI layer) over it. A camera's rotation is not applied: views
// stay upright (the follow camera only moves and zooms).
//
// Coordinates:
// - viewport: 0 at the left or bottom edge of the camera's view, 1 at the right or top edge; z is the
//   distance in front of the camera (world z minus the camera's z);
// - screen: pixels of the window (or of the offscreen frame), x from the left, y DOWN from the top,
//   as engine/input gives the pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace sky {

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 360;        // half the view's height in world units
    float depth = 0;                     // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: shows objects on layer n
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect viewport{{0, 0}, {1, 1}};  // the part of the screen it draws to, in 0..1 (y up)
    // The narrowest shape (width over height) whose full width the view keeps: on a narrower screen
    // (a portrait window) it shows that width and more height instead of cutting the sides. 0: the
    // height is always 2 x orthographicSize.
    float minAspect = 0;

    // The orthographic size the camera started with, its normal zoom (before it starts, the size
    // it has): vector art is rasterised for the main camera at this size (engine/render/VectorArt.h).
    float normalSize() const { return started_ ? normalSize_ : orthographicSize; }
    void onStart() override;

    // Width over height of the camera's part of the screen.
    float aspect() const;
    // Half the view's height for an orthographic size: the size itself, or more on a screen narrower
    // than minAspect.
    float halfHeightFor(float size) const;
    // The world rectangle the camera shows.
    Rect worldView() const;
    Vec2 worldViewSize() const;
    bool shows(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // Screen pixels (y down); z passes through as in the viewport forms.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // The camera's part of the screen in pixels (y down from the top).
    Rect pixelRect() const;

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; nullptr if none.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order (depth, then creation).
    static std::vector<Camera*> allEnabled();
    // The enabled camera of highest depth that shows `layer` (the one the pointer meets first).
    static Camera* topmostFor(int layer);

private:
    size_t registryIndex_ = 0;
    uint64_t serial_ = 0;
    // orthographicSize at the end of the last two physics steps, for pictures drawn between them
    // (infinite: not taken yet).
    float sizeAtStep_[2] = {kInfinity, kInfinity};
    bool started_ = false;
    float normalSize_ = 0;
    friend class RenderModule;
};

// The size of the picture: the window's drawable size, or 1280x720 without a window.
class Screen {
public:
    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Set by the window when it opens or resizes; tests and offscreen frames may set it too.
    static void setSize(int width, int height);
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
};

}  // namespace sky
