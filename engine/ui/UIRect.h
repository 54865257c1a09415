// Anchored rectangles: the layout of the screen-overlay interface.
//
// A UIRect sizes and places its object inside its parent's rectangle: the corners sit at the anchors
// (0..1 across the parent, (0, 0) its bottom-left) moved by the offsets (world units); the object's
// origin is the pivot of the result. With no UIRect above it, the parent rectangle is the view of
// the camera that shows the object's layer. Layout runs before every render pass and whenever rect()
// is asked; it writes the object's local x and y only when the rectangle or its parent's changed, so
// code may move an anchored object by its transform in between.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Geometry.h"

namespace sky {

class UIRect : public Component {
public:
    UIRect();
    ~UIRect() override;

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50}, offsetMax{50, 50};  // corner offsets from the anchors
    Vec2 pivot{0.5f, 0.5f};

    // The rectangle in the object's own space (the pivot at the origin), laid out now.
    Rect rect();
    Vec2 size() { return rect().size(); }
    // The rectangle in world space.
    Rect worldRect();
    // The parent's rectangle in the parent's space.
    Rect parentRect();

    void setAnchors(Vec2 min, Vec2 max);
    void setOffsets(Vec2 min, Vec2 max);
    // Keeps the anchors and the position of the pivot, changes the size.
    void setSize(Vec2 size);
    // The pivot's position relative to the anchors' reference point.
    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 p);
    void setPivot(Vec2 p);
    // Lays out again at the next pass even if nothing seems changed.
    void markDirty() { dirty_ = true; }

    void onEnable() override;

    // Lays out every rectangle (parents first); the UI module calls it before rendering.
    static void layoutAll();

private:
    void layout();
    size_t registryIndex_ = 0;
    bool dirty_ = true;
    Rect lastParent_ = Rect::none();
    Rect rect_{{-50, -50}, {50, 50}};
    uint64_t layoutPass_ = 0;
};

}  // namespace sky
