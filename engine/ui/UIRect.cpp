/*
 * Places objects from anchors, which are fractions of the parent's rectangle, plus offsets, and
 * caches the result. A layout first asks a parent UIRect for its rectangle, which lays that parent
 * out in turn, so the order of the shared registry does not matter. The work is skipped while the
 * parent's rectangle is unchanged and dirty_ is false, so the setters just change fields and raise
 * that flag.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace sky {
namespace {
std::vector<UIRect*>& registry() {
    static std::vector<UIRect*> r;
    return r;
}
}  // namespace

UIRect::UIRect() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

UIRect::~UIRect() {
    auto& r = registry();
    r[registryIndex_] = r.back();
    r[registryIndex_]->registryIndex_ = registryIndex_;
    r.pop_back();
}

Rect UIRect::parentRect() {
    SceneObject* p = object().parent();
    if (p)
        if (UIRect* pr = p->getComponent<UIRect>()) return pr->rect();
    Camera* cam = Camera::topmostFor(object().layer());
    Rect view = cam ? cam->worldView() : Rect::fromCenter({0, 0}, Screen::size());
    // The view is in world units, while anchors work in the parent's own space.
    if (p) return Affine2::of(p->transform()).inverse().applyBounds(view);
    return view;
}

void UIRect::layout() {
    Rect pr = parentRect();
    if (!dirty_ && pr == lastParent_) return;
    Vec2 ps = pr.size();
    // With a parent from -50 to 50, anchors 0 and 1 and offsets 10 and -10, the edges are -40 and
    // 40, so the size is 80. Pivot 0.5 then puts the object at 0, with rect_ from -40 to 40 around
    // it.
    Vec2 lo = pr.min + Vec2{anchorMin.x * ps.x, anchorMin.y * ps.y} + offsetMin;
    Vec2 hi = pr.min + Vec2{anchorMax.x * ps.x, anchorMax.y * ps.y} + offsetMax;
    // Edges that cross give a size of 0, not a negative one.
    Vec2 size{std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
    Vec2 at = lo + Vec2{pivot.x * size.x, pivot.y * size.y};
    Vec3 lp = transform().localPosition();
    if (lp.x != at.x || lp.y != at.y) transform().setLocalPosition({at.x, at.y, lp.z});
    rect_ = Rect({-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y});
    lastParent_ = pr;
    dirty_ = false;
}

Rect UIRect::rect() {
    layout();
    return rect_;
}

Rect UIRect::worldRect() {
    Rect local = rect();  // lays out first: it may move the transform
    return Affine2::of(transform()).applyBounds(local);
}

void UIRect::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    dirty_ = true;
}

void UIRect::setOffsets(Vec2 min, Vec2 max) {
    offsetMin = min;
    offsetMax = max;
    dirty_ = true;
}

void UIRect::setSize(Vec2 s) {
    // Splits the change by the pivot so that the pivot point stays put: growing from 80 to 100 at
    // pivot 0.5 moves the edges by -10 and 10.
    Vec2 d = s - rect().size();
    offsetMin -= Vec2{d.x * pivot.x, d.y * pivot.y};
    offsetMax += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
    dirty_ = true;
}

Vec2 UIRect::anchoredPosition() {
    Rect pr = parentRect();
    Vec2 ps = pr.size();
    Vec2 lo = pr.min + Vec2{anchorMin.x * ps.x, anchorMin.y * ps.y} + offsetMin;
    Vec2 hi = pr.min + Vec2{anchorMax.x * ps.x, anchorMax.y * ps.y} + offsetMax;
    Vec2 at = lo + Vec2{pivot.x * (hi.x - lo.x), pivot.y * (hi.y - lo.y)};
    // The reference point lies between the anchors at the pivot's fraction: with anchors 0 and 1
    // and pivot 0.5 it is the middle of the parent.
    Vec2 ref = pr.min + Vec2{math::lerp(anchorMin.x, anchorMax.x, pivot.x) * ps.x,
                             math::lerp(anchorMin.y, anchorMax.y, pivot.y) * ps.y};
    return at - ref;
}

void UIRect::setAnchoredPosition(Vec2 p) {
    // Moving both offsets alike shifts the rectangle without changing its size.
    Vec2 d = p - anchoredPosition();
    offsetMin += d;
    offsetMax += d;
    dirty_ = true;
}

void UIRect::setPivot(Vec2 p) {
    pivot = p;
    dirty_ = true;
}

void UIRect::onEnable() {
    // Makes the next layout recompute even under an unchanged parent.
    dirty_ = true;
}

void UIRect::layoutAll() {
    auto list = registry();  // layout may not create rectangles, but keep the walk safe anyway
    for (UIRect* r : list)
        if (r->object().activeInHierarchy()) r->layout();
}

SKY_COMPONENT(UIRect) {
    t.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("offsetMin", &UIRect::offsetMin)
        .field("offsetMax", &UIRect::offsetMax)
        .field("pivot", &UIRect::pivot);
}

}  // namespace sky
