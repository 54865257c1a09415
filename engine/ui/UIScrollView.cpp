#include "engine/ui/UIScrollView.h"

#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

namespace sky {
namespace {
size_t g_masks = 0;

// How far the content may move along one axis: [lo, hi] for the shift of its low edge, given the
// content span c and the viewport span v. Short content sits at `alignHigh` (the top) or the low end.
void range(float cLo, float cHi, float vLo, float vHi, bool alignHigh, float& lo, float& hi) {
    float c = cHi - cLo, v = vHi - vLo;
    if (c <= v) {
        lo = hi = alignHigh ? vHi - cHi : vLo - cLo;
    } else {
        lo = vHi - cHi;  // its high edge reaches the viewport's high edge
        hi = vLo - cLo;  // its low edge reaches the viewport's low edge
    }
}
}  // namespace

UIRect* UIScrollView::viewportRect() {
    return viewport ? viewport.get() : object().getComponent<UIRect>();
}

void UIScrollView::scrollBy(Vec2 delta) {
    UIRect* c = content.get();
    UIRect* v = viewportRect();
    if (!c || !v) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Rect cw = c->worldRect(), vw = v->worldRect();
    float lo, hi;
    range(cw.min.x, cw.max.x, vw.min.x, vw.max.x, false, lo, hi);
    float dx = horizontal ? math::clamp(delta.x, lo, hi) : 0;
    range(cw.min.y, cw.max.y, vw.min.y, vw.max.y, true, lo, hi);
    float dy = vertical ? math::clamp(delta.y, lo, hi) : 0;
    if (dx != 0 || dy != 0) {
        // World units to the content's parent space.
        Vec3 s = c->transform().parent() ? c->transform().parent()->lossyScale() : Vec3{1, 1, 1};
        Vec2 d{s.x != 0 ? dx / s.x : dx, s.y != 0 ? dy / s.y : dy};
        c->setOffsets(c->offsetMin + d, c->offsetMax + d);
        c->rect();
    }
    clampAndNotify(true);
}

Vec2 UIScrollView::normalizedPosition() {
    UIRect* c = content.get();
    UIRect* v = viewportRect();
    if (!c || !v) return {0, 1};
    Rect cw = c->worldRect(), vw = v->worldRect();
    float sx = cw.width() - vw.width(), sy = cw.height() - vw.height();
    return {sx > 0 ? math::clamp01((vw.min.x - cw.min.x) / sx) : 0,
            sy > 0 ? math::clamp01(1 - (cw.max.y - vw.max.y) / sy) : 1};
}

void UIScrollView::setNormalizedPosition(Vec2 p) {
    UIRect* c = content.get();
    UIRect* v = viewportRect();
    if (!c || !v) return;
    Rect cw = c->worldRect(), vw = v->worldRect();
    float sx = std::max(0.0f, cw.width() - vw.width()), sy = std::max(0.0f, cw.height() - vw.height());
    Vec2 want{vw.min.x - math::clamp01(p.x) * sx,
              vw.max.y + (1 - math::clamp01(p.y)) * sy};  // content left, top
    scrollBy({want.x - cw.min.x, want.y - cw.max.y});
}

void UIScrollView::clampAndNotify(bool force) {
    UIRect* c = content.get();
    if (!c) return;
    bool moved = c->offsetMin != lastOffsetMin_ || c->offsetMax != lastOffsetMax_;
    if (!moved && !force) return;
    if (!force) {
        // Content changed by code: keep it inside its bounds first.
        lastOffsetMin_ = c->offsetMin;
        lastOffsetMax_ = c->offsetMax;
        scrollBy({0, 0});
        return;
    }
    if (!moved) return;
    lastOffsetMin_ = c->offsetMin;
    lastOffsetMax_ = c->offsetMax;
    onValueChanged.raise(normalizedPosition());
}

void UIScrollView::onLateFrame() {
    clampAndNotify(false);
}

UIMask::UIMask() {
    ++g_masks;
}
UIMask::~UIMask() {
    --g_masks;
}
size_t UIMask::count() {
    return g_masks;
}

Rect UIMask::worldRect() const {
    if (UIRect* r = object().getComponent<UIRect>()) return r->worldRect();
    if (UIWidget* w = object().getComponent<UIWidget>()) return w->worldBounds();
    return Rect::none();
}

SKY_COMPONENT(UIScrollView) {
    t.field("content", &UIScrollView::content)
        .field("viewport", &UIScrollView::viewport)
        .field("horizontal", &UIScrollView::horizontal)
        .field("vertical", &UIScrollView::vertical)
        .field("wheelStep", &UIScrollView::wheelStep);
}

SKY_COMPONENT(UIMask) {
    t.field("showMaskGraphic", &UIMask::showMaskGraphic);
}

}  // namespace sky
