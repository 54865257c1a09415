/*
 * Runs the overlay's layout helpers in two phases around the anchored rectangles. Helpers enter a
 * shared registry when constructed and leave it when destroyed; layoutInterface() has it walked
 * once per phase, and each helper works out its object's scale or position from the current
 * camera, parent or label. They write to the transform only when the result differs from what it
 * holds.
 */
#include "engine/ui/UIArrange.h"

#include "engine/core/InstanceList.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

namespace sky {
namespace {
InstanceList<UIArrange>& registry() {
    static InstanceList<UIArrange> r;
    return r;
}
}  // namespace

UIArrange::UIArrange() : index_(registry().add(this)) {}

UIArrange::~UIArrange() {
    registry().remove(index_);
}

void UIArrange::arrangeAll(bool beforeRects) {
    // Keeps index_ in step with the helper's place in the list, which the destructor hands to
    // remove().
    const auto& list = registry().all([](UIArrange& a, size_t place) { a.index_ = place; });
    // Arranging makes no components, but a copy keeps the walk safe all the same.
    const std::vector<UIArrange*> walk = list;
    for (UIArrange* a : walk)
        if (a && a->beforeRects() == beforeRects && a->isActiveAndEnabled()) a->arrange();
}

void layoutInterface() {
    UIArrange::arrangeAll(true);
    UIRect::layoutAll();
    UIArrange::arrangeAll(false);
}

// ---- scaler ----

float UIScaler::scaleFor(Vec2 view) const {
    // For a 540x960 view and the default 720x720 reference, width gives 0.75 and height 1.33, so
    // the scale is 0.75. A zero dimension is skipped, which also avoids dividing by zero.
    float s = 1;
    if (referenceSize.x > 0 && view.x > 0) s = std::min(s, view.x / referenceSize.x);
    if (referenceSize.y > 0 && view.y > 0) s = std::min(s, view.y / referenceSize.y);
    return s;
}

void UIScaler::arrange() {
    Camera* cam = Camera::topmostFor(object().layer());
    const float s = scaleFor(cam ? cam->worldViewSize() : Screen::size());
    const Vec3 now = transform().localScale();
    if (now.x != s || now.y != s) transform().setLocalScale({s, s, now.z});
}

// ---- hold still ----

void UIHoldStill::arrange() {
    Transform* parent = transform().parent();
    if (!parent) return;
    Transform* above = parent->parent();
    const Affine2 toWorld = above ? Affine2::of(*above) : Affine2{};
    // Goes from the grandparent's space to the world and back into the parent's. Under an
    // unrotated, unscaled parent moved 30 to the right, a place of (0, 0) gives a local x of -30.
    const Vec2 at = Affine2::of(*parent).inverse().apply(toWorld.apply(place));
    const Vec3 lp = transform().localPosition();
    if (lp.x != at.x || lp.y != at.y) transform().setLocalPosition({at.x, at.y, lp.z});
}

// ---- beside ----

void UIBeside::arrange() {
    Transform* parent = transform().parent();
    const UILabel* label = parent ? parent->object().getComponent<UILabel>() : nullptr;
    if (!label) return;
    const Rect ink = label->inkRect();
    if (ink.empty()) return;
    const UIWidget* self = object().getComponent<UIWidget>();
    const Rect own = self ? self->localRect() : Rect();
    const Vec3 s = transform().localScale();
    const Vec3 lp = transform().localPosition();
    // On the left, with ink starting at 100, a gap of 6 and an own right edge at 16, scale 1 gives
    // 100 - 6 - 16 = 78, so the object ends at 94. Its own edges are scaled because the position
    // is in the parent's space.
    const float x =
        side == UISide::Left ? ink.min.x - gap - own.max.x * s.x : ink.max.x + gap - own.min.x * s.x;
    const float y = ink.center().y - own.center().y * s.y;
    if (lp.x != x || lp.y != y) transform().setLocalPosition({x, y, lp.z});
}

template <>
struct FieldCodec<UISide> {
    static detail::Setter<UISide> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<UISide>(j, ctx, {{"Left", UISide::Left}, {"Right", UISide::Right}});
    }
};

SKY_COMPONENT(UIScaler) {
    t.field("referenceSize", &UIScaler::referenceSize);
}

SKY_COMPONENT(UIHoldStill) {
    t.field("place", &UIHoldStill::place);
}

SKY_COMPONENT(UIBeside) {
    t.field("side", &UIBeside::side).field("gap", &UIBeside::gap);
}

}  // namespace sky
