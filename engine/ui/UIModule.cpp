// The interface's pass: lays out the anchored rectangles and the layout helpers before every
// visibility pass, clips renderers under masks, and turns the finger into clicks, drags and wheel
// scrolls on widgets.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UI.h"

namespace sky {
namespace {
bool g_pressedOnUI = false;

// The clip of a renderer from the masks above it; false when it is a hidden mask shape.
bool resolveClip(const Renderer& r, Rect& clip, bool& clipped) {
    clipped = false;
    if (UIMask::count() == 0) return true;
    const SceneObject* o = &r.object();
    if (auto* m = o->getComponent<UIMask>(); m && !m->showMaskGraphic && dynamic_cast<const UIWidget*>(&r))
        return false;
    for (o = o->parent(); o; o = o->parent())
        if (auto* m = o->getComponent<UIMask>(); m && m->isActiveAndEnabled()) {
            Rect w = m->worldRect();
            clip = clipped ? clip.intersection(w) : w;
            clipped = true;
        }
    return true;
}

template <class T>
T* upFrom(SceneObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}
}  // namespace

UIWidget* UIWidget::hitAt(Vec2 screen) {
    UIWidget* best = nullptr;
    float bestDepth = 0;
    for (UIWidget* w : all()) {
        if (!w || !w->raycastTarget || !w->isActiveAndEnabled()) continue;
        Camera* cam = Camera::topmostFor(w->object().layer());
        if (!cam || !cam->pixelRect().contains(screen)) continue;
        Vec2 p = cam->screenToWorldPoint({screen.x, screen.y, 0}).xy();
        if (!w->contains(p)) continue;
        Rect clip;
        bool clipped = false;
        resolveClip(*w, clip, clipped);
        if (clipped && !clip.contains(p)) continue;
        // Later in the list wins ties: it was made later and draws on top.
        if (!best || cam->depth > bestDepth ||
            (cam->depth == bestDepth &&
             (w->sortingLayer > best->sortingLayer ||
              (w->sortingLayer == best->sortingLayer && w->sortingOrder >= best->sortingOrder)))) {
            best = w;
            bestDepth = cam->depth;
        }
    }
    return best;
}

bool UIWidget::pressedOnUI() {
    return g_pressedOnUI;
}

class UIModule : public Module {
public:
    explicit UIModule(Engine&) {
        g_pressedOnUI = false;
        if (auto* r = RenderModule::current()) {
            r->setBeforeVisibility(&layoutInterface);
            r->setClipResolver(&resolveClip);
        }
    }
    ~UIModule() override {
        if (auto* r = RenderModule::current()) {
            r->setBeforeVisibility(nullptr);
            r->setClipResolver(nullptr);
        }
    }

    void onGestures() override {
        const Vec2 pos = Input::pointerPosition();
        if (Input::pointerDown()) {
            UIWidget* hit = UIWidget::hitAt(pos);
            g_pressedOnUI = hit != nullptr;
            pressed_ = hit ? upFrom<UISelectable>(&hit->object()) : nullptr;
            scroll_ = hit ? upFrom<UIScrollView>(&hit->object()) : nullptr;
            pressAt_ = last_ = pos;
            dragging_ = false;
        }
        if (Input::pointerHeld() && scroll_) {
            if (!dragging_ && Vec2::distance(pos, pressAt_) > kDragStart) {
                dragging_ = true;
                pressed_ = nullptr;  // a drag is not a click
            }
            if (dragging_ && pos != last_)
                if (Camera* cam = Camera::topmostFor(scroll_->object().layer())) {
                    Vec2 d = cam->screenToWorldPoint({pos.x, pos.y, 0}).xy() -
                             cam->screenToWorldPoint({last_.x, last_.y, 0}).xy();
                    scroll_->scrollBy(d);
                }
        }
        last_ = pos;
        if (Input::pointerUp()) {
            if (UISelectable* p = pressed_.get()) {
                UIWidget* hit = UIWidget::hitAt(pos);
                if (hit && upFrom<UISelectable>(&hit->object()) == p) p->click();
            }
            pressed_ = nullptr;
            scroll_ = nullptr;
            dragging_ = false;
        }
        if (float w = Input::wheel(); w != 0)
            if (UIWidget* hit = UIWidget::hitAt(pos))
                if (UIScrollView* sv = upFrom<UIScrollView>(&hit->object()))
                    sv->scrollBy({0, -w * sv->wheelStep});
    }

private:
    static constexpr float kDragStart = 10;  // pixels before a press on a scroll view becomes a drag
    Ref<UISelectable> pressed_;
    Ref<UIScrollView> scroll_;
    Vec2 pressAt_, last_;
    bool dragging_ = false;
};

SKY_MODULE(UIModule, 120);

}  // namespace sky
