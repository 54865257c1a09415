// Small layout helpers of the screen overlay. Each places or sizes its own object at every layout
// pass (before each visibility pass, so every picture sees them current):
// - UIScaler runs before the anchored rectangles and shrinks its object to fit a small view;
// - UIHoldStill and UIBeside run after them, so they see the rectangles and the texts of this frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Geometry.h"

namespace sky {

class UIArrange : public Component {
public:
    UIArrange();
    ~UIArrange() override;

    // Places the object; called for active objects only.
    virtual void arrange() = 0;
    // Runs before the anchored rectangles are laid out (else after).
    virtual bool beforeRects() const { return false; }

    // Arranges every active helper of one phase, in creation order.
    static void arrangeAll(bool beforeRects);

private:
    size_t index_ = 0;
};

// Shrinks its object evenly so that a layout made for a view of `referenceSize` world units fits the
// view of the camera that shows the object's layer: the scale is the smallest of 1, view width /
// reference width and view height / reference height. It is put on an anchor, whose own offsets then
// keep the margin from the screen's edge while everything under it shrinks. Never grows.
class UIScaler : public UIArrange {
public:
    Vec2 referenceSize{720, 720};
    // The scale for a view of this size.
    float scaleFor(Vec2 view) const;
    void arrange() override;
    bool beforeRects() const override { return true; }
};

// Holds its object at `place` in its parent's parent's space while the parent moves by its own
// transform: the frame of a bar whose fill slides sits under the fill this way, so it shows and hides
// with the fill and stays where it is.
class UIHoldStill : public UIArrange {
public:
    Vec2 place;
    void arrange() override;
};

// Lays the whole interface out: the scalers, the anchored rectangles, then the helpers that follow
// them. The UI module runs it before every visibility pass; a test that changes the screen's size
// runs it to see the layout of that size.
void layoutInterface();

enum class UISide { Left, Right };

// Keeps its object beside the text of the label on its parent: its own area (its widget's) `gap`
// units to the left (or right) of what the glyphs cover, centred on their height. An icon by a
// right-aligned counter follows the number as it grows. Without text it stays where it is.
class UIBeside : public UIArrange {
public:
    UISide side = UISide::Left;
    float gap = 6;
    void arrange() override;
};

}  // namespace sky
