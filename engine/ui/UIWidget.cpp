/*
 * Works out where interface elements lie and turns them into quads and triangles for a draw list.
 * Bounds, hit tests and drawing start from a rectangle in the object's own space, mostly the
 * virtual localRect(), and reach world space through localToWorld(). The rectangle has to be asked
 * for before the matrix is read. Labels also cache their text layout and rebuild it when one of
 * its inputs differs.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/InstanceList.h"
#include "engine/core/Register.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace sky {
namespace {
// Built on first use, so it exists before the first widget registers itself.
InstanceList<UIWidget>& registry() {
    static InstanceList<UIWidget> r;
    return r;
}
}  // namespace

UIWidget::UIWidget() : widgetIndex_(registry().add(this)) {}

UIWidget::~UIWidget() {
    registry().remove(widgetIndex_);
}

const std::vector<UIWidget*>& UIWidget::all() {
    // The callback stores the place the list reports for a widget, because the destructor removes
    // by that index.
    return registry().all([](UIWidget& w, size_t place) { w.widgetIndex_ = place; });
}

Rect UIWidget::localRect() const {
    if (UIRect* r = object().getComponent<UIRect>()) return r->rect();
    // The pivot lands on the origin: size (100, 100) with pivot (0.5, 0.5) gives (-50, -50) to
    // (50, 50), and pivot (0, 0) gives (0, 0) to (100, 100).
    return Rect({-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y});
}

// The area is laid out before the pose is read: laying out may move the transform.
Rect UIWidget::worldBounds() const {
    return localBoundsToWorld(localRect());
}

bool UIWidget::contains(Vec2 world) const {
    Rect local = localRect();
    // The point is brought into local space, so a rotated widget is tested against its true shape
    // and not its larger world box.
    return local.contains(localToWorld().inverse().apply(world));
}

// ---- sprites ----

Rect UISprite::filledRect() const {
    const float f = fill();
    Rect r = localRect();
    if (f <= 0 || r.empty()) return Rect::none();
    if (f >= 1 || fillMethod == FillMethod::Radial360) return r;
    // With x from -100 to 100 and f 0.25, origin 0 keeps -100 to -50 and origin 1 keeps 50 to 100.
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 0)
            part.max.x = r.min.x + r.width() * f;
        else
            part.min.x = r.max.x - r.width() * f;
    } else {
        if (fillOrigin == 0)
            part.max.y = r.min.y + r.height() * f;
        else
            part.min.y = r.max.y - r.height() * f;
    }
    return part;
}

Rect UISprite::worldBounds() const {
    const Rect part = filledRect();
    return part.empty() ? Rect::none() : localBoundsToWorld(part);
}

void UISprite::draw(DrawList& list) {
    const float f = fill();
    if (f <= 0) return;
    Rect r = localRect();
    if (r.empty()) return;
    Affine2 m = localToWorld();
    Color c = tint();
    const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : materialTexture();
    Vec2 uv0 = sprite ? sprite->uvMin() : Vec2{0, 0}, uv1 = sprite ? sprite->uvMax() : Vec2{1, 1};
    auto uvAt = [&](Vec2 p) {  // local point -> texture coordinate (v grows downwards)
        float u = r.width() > 0 ? (p.x - r.min.x) / r.width() : 0;
        float v = r.height() > 0 ? (p.y - r.min.y) / r.height() : 0;
        // The bottom edge takes uv1.y and the top edge uv0.y. Coordinates are measured over the
        // whole area, so a part fill crops the picture and does not squeeze it.
        return Vec2{uv0.x + (uv1.x - uv0.x) * u, uv1.y - (uv1.y - uv0.y) * v};
    };
    if (fillMethod == FillMethod::Radial360 && f < 1) {
        // A pie from the top centre: clockwise from origin 0, counter-clockwise from origin 1.
        Vec2 c0 = r.center();
        Vec2 half = r.size() * 0.5f;
        // A full circle has 64 segments and a quarter has 16; a tiny fill still gets 2.
        const int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
        std::vector<Vertex> v{{m.apply(c0), c, uvAt(c0)}};
        for (int i = 0; i <= steps; ++i) {
            // The angle starts straight up, hence sine for x and cosine for y. At f 0.25 the last
            // direction is (1, 0) for origin 0.
            float a = 2 * kPi * f * static_cast<float>(i) / static_cast<float>(steps);
            Vec2 dir{std::sin(a) * (fillOrigin == 0 ? 1.0f : -1.0f), std::cos(a)};
            // Distance from the centre to the rectangle's edge along dir: the nearer of the side
            // and the top or bottom. A near-zero component gives infinity, so the other one
            // decides and nothing divides by zero.
            float t = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : kInfinity,
                               std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : kInfinity);
            Vec2 p = c0 + dir * t;
            v.push_back({m.apply(p), c, uvAt(p)});
        }
        std::vector<uint32_t> idx;
        // A fan around vertex 0, the centre: 16 steps make 18 vertices and 16 triangles.
        for (uint32_t i = 1; i + 1 < v.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
        list.triangles(v, idx, tex);
        return;
    }
    const Rect part = filledRect();
    const Vec2 corners[4] = {m.apply(part.min), m.apply({part.max.x, part.min.y}), m.apply(part.max),
                             m.apply({part.min.x, part.max.y})};
    // The corners run from the bottom left through the bottom right, but the texture coordinates
    // are those of the top left and bottom right points, since v grows downwards.
    Vec2 a = uvAt({part.min.x, part.max.y}), b = uvAt({part.max.x, part.min.y});
    list.quad(corners, c, tex, a, b);
}

// ---- labels ----

UILabel::UILabel() {
    // Labels let the pointer pass to what lies under them unless the field is switched on.
    raycastTarget = false;
}

// The cache needs no reset here, because layout() compares the text with its key.
void UILabel::setText(std::string t) {
    text = std::move(t);
}

// In quarter steps, so that a scale tween rasterises a few sizes and not one a frame.
float UILabel::pixelDensity() const {
    const Camera* cam = Camera::topmostFor(object().layer());
    if (!cam) return 1;
    const float view = cam->worldViewSize().y;
    const float scale = std::abs(transform().lossyScale().y);
    // Written as negations so that NaN also falls back to 1.
    if (!(view > 0) || !(scale > 0)) return 1;
    // A view 720 units high on 1080 pixels at scale 1 gives 1.5; a result of 1.6 also rounds to
    // 1.5.
    const float d = cam->pixelRect().height() / view * scale;
    return std::isfinite(d) ? std::clamp(std::round(d * 4) / 4, 0.25f, 4.0f) : 1.0f;
}

const TextLayout& UILabel::layout() const {
    UIRect* ur = object().getComponent<UIRect>();
    float maxW = 0;
    if (wrap) maxW = ur ? ur->rect().width() : size.x;
    const Font* f = font ? font.get() : Font::defaultFont().get();
    const float ring = std::max(0.0f, outlineWidth);
    const float density = pixelDensity();
    // The font is compared by address, so a change inside the same font goes unnoticed until
    // markChanged() clears laidOut_.
    if (laidOut_ && layoutKey_.text == text && layoutKey_.size == fontSize && layoutKey_.maxWidth == maxW &&
        layoutKey_.lineSpacing == lineSpacing && layoutKey_.outline == ring &&
        layoutKey_.density == density && layoutKey_.align == alignment && layoutKey_.font == f)
        return layout_;
    TextStyle st;
    st.size = fontSize;
    st.align = alignment;
    // The block is laid out from its own bottom-left corner and blockOrigin() shifts it later, so
    // a new pivot or area height needs no new layout.
    st.pivot = {0, 0};
    st.lineSpacing = lineSpacing;
    st.maxWidth = maxW;
    st.outline = ring;
    st.pixelsPerUnit = density;
    layout_ = f->layout(text, st);
    // The order must follow the fields of LayoutKey: swapped floats would still compile.
    layoutKey_ = {text, fontSize, maxW, lineSpacing, ring, density, alignment, f};
    laidOut_ = true;
    return layout_;
}

// Without a UIRect the area is the measured text block; `size` then only limits the line width
// when wrap is on.
Rect UILabel::localRect() const {
    if (UIRect* r = object().getComponent<UIRect>()) return r->rect();
    Vec2 s = layout().size;
    return Rect({-pivot.x * s.x, -pivot.y * s.y}, {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y});
}

// The outline may reach past the block: the bounds take it in, so a ring at the view's edge is drawn.
Rect UILabel::worldBounds() const {
    Rect r = localRect();
    return localBoundsToWorld(outlineWidth > 0 ? r.expanded(outlineWidth) : r);
}

Vec2 UILabel::blockOrigin() const {
    const TextLayout& l = layout();
    if (UIRect* ur = object().getComponent<UIRect>()) {
        Rect r = ur->rect();
        // In an area from -100 to 100, a block 60 wide starts at -100, 40 or -30 for left, right
        // or centre. Vertically it is centred, and `pivot` plays no part here.
        return {alignment == TextAlign::Left    ? r.min.x
                : alignment == TextAlign::Right ? r.max.x - l.size.x
                                                : r.center().x - l.size.x / 2,
                r.center().y - l.size.y / 2};
    }
    return {-pivot.x * l.size.x, -pivot.y * l.size.y};
}

Rect UILabel::inkRect() const {
    const TextLayout& l = layout();
    if (l.ink.empty()) return Rect::none();
    Vec2 o = blockOrigin();
    return Rect(l.ink.min + o, l.ink.max + o);
}

void UILabel::draw(DrawList& list) {
    const TextLayout& l = layout();
    if (l.quads.empty()) return;
    const Vec2 o = blockOrigin();
    // Read after layout() and blockOrigin(), whose layout of the UIRect may move the transform.
    const Affine2 m = localToWorld();
    auto add = [&](const std::vector<GlyphQuad>& quads, Color c) {
        for (const GlyphQuad& q : quads) {
            Rect g(q.rect.min + o, q.rect.max + o);
            const Vec2 corners[4] = {m.apply(g.min), m.apply({g.max.x, g.min.y}), m.apply(g.max),
                                     m.apply({g.min.x, g.max.y})};
            list.quad(corners, c, q.texture, q.uvMin, q.uvMax);
        }
    };
    const Color c = tint();
    // All rings go in before the glyphs, so that no ring covers a neighbouring letter.
    if (!l.outlineQuads.empty()) {
        Color ring = outlineColor;
        ring.a *= c.a;
        add(l.outlineQuads, ring);
    }
    add(l.quads, c);
}

// ---- input mask ----

UIInputMask::UIInputMask() {
    color = Color::clear();
}

Rect UIInputMask::localRect() const {
    Camera* cam = Camera::topmostFor(object().layer());
    // With no camera the area is made huge, so the mask still catches presses.
    if (!cam) return Rect({-1e7f, -1e7f}, {1e7f, 1e7f});
    // The view is taken back through the object's transform, so the mask covers it wherever the
    // object sits. Under rotation the resulting box can reach past the view.
    return localToWorld().inverse().applyBounds(cam->worldView());
}

void UIInputMask::draw(DrawList& list) {
    Color c = tint();
    // Nothing is drawn for a clear mask, yet contains() still accepts points, as it does not look
    // at the colour.
    if (c.a <= 0) return;
    list.rect(localRect(), c, localToWorld());
}

bool UIInputMask::anyActive() {
    // Walks all widgets, with the active test ahead of the cast.
    for (UIWidget* w : all())
        if (w && w->isActiveAndEnabled() && dynamic_cast<UIInputMask*>(w)) return true;
    return false;
}

// These specialisations must stand before the registrations that use them. A new enum value needs
// its name added here before data can select it.
template <>
struct FieldCodec<TextAlign> {
    static detail::Setter<TextAlign> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<TextAlign>(
            j, ctx, {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    }
};
template <>
struct FieldCodec<FillMethod> {
    static detail::Setter<FillMethod> compile(const nlohmann::json& j, LoadContext& ctx) {
        return compileEnumField<FillMethod>(j, ctx,
                                            {{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial360", FillMethod::Radial360}});
    }
};

SKY_COMPONENT(UIWidget) {
    t.inherit<Renderer>()
        .field("size", &UIWidget::size)
        .field("pivot", &UIWidget::pivot)
        .field("raycastTarget", &UIWidget::raycastTarget);
}

// The fillAmount field reaches the raw member, while the property goes through the clamping
// setter. Drawing reads fill(), which clamps again, so a raw 1.5 shows as a full bar.
SKY_COMPONENT(UISprite) {
    t.inherit<UIWidget>()
        .field("sprite", &UISprite::sprite)
        .field("fillAmount", &UISprite::fillAmount)
        .field("fillMethod", &UISprite::fillMethod)
        .field("fillOrigin", &UISprite::fillOrigin)
        .property("fillAmount", &UISprite::getFillAmount, &UISprite::setFillAmount);
}

SKY_COMPONENT(UIImage) {
    t.inherit<UISprite>();
}

SKY_COMPONENT(UILabel) {
    t.inherit<UIWidget>()
        .field("text", &UILabel::text)
        .field("font", &UILabel::font)
        .field("fontSize", &UILabel::fontSize)
        .field("alignment", &UILabel::alignment)
        .field("wrap", &UILabel::wrap)
        .field("lineSpacing", &UILabel::lineSpacing)
        .field("outlineWidth", &UILabel::outlineWidth)
        .field("outlineColor", &UILabel::outlineColor)
        .property("text", &UILabel::getText, &UILabel::setText);
}

SKY_COMPONENT(UIInputMask) {
    t.inherit<UIWidget>();
}

}  // namespace sky
