// A scroll view: content (a UIRect child of the viewport) dragged by the pointer or the wheel inside
// its viewport, kept so that it always covers the viewport, with a value-changed event; and the mask
// that clips a viewport's children to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Geometry.h"

namespace sky {

class UIRect;

class UIScrollView : public Component {
public:
    Ref<UIRect> content;
    Ref<UIRect> viewport;  // none: the scroll view's own rectangle
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 40;  // world units per wheel notch

    // Raised with the normalised position whenever the content moves.
    Event<Vec2> onValueChanged;

    // 0..1 on each axis: x 0 at the left end, y 1 at the top (as a list starts).
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    // Moves the content by `delta` world units (only along the enabled axes), clamped.
    void scrollBy(Vec2 delta);

    void onLateFrame() override;

private:
    friend class UIModule;
    UIRect* viewportRect();
    void clampAndNotify(bool force);
    Vec2 lastOffsetMin_{kInfinity, kInfinity}, lastOffsetMax_{kInfinity, kInfinity};
    bool dragging_ = false;
};

// Clips the renderers below its object to its rectangle (UIRect or widget). With showMaskGraphic
// false the object's own widget is not drawn (it only gives the shape).
class UIMask : public Component {
public:
    UIMask();
    ~UIMask() override;
    bool showMaskGraphic = true;
    Rect worldRect() const;
    static size_t count();
};

}  // namespace sky
