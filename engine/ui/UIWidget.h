// Drawn interface elements. Each is a Renderer whose area is its object's UIRect (or, without one,
// `size` around the object's origin at `pivot`). The pointer meets the topmost widget with
// `raycastTarget` under it (cameras by depth, then sorting layer and order, then creation), and the
// event goes to the nearest button, toggle or scroll view on that object or above it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace sky {

class UIRect;

class UIWidget : public Renderer {
public:
    UIWidget();
    ~UIWidget() override;

    Vec2 size{100, 100};     // without a UIRect
    Vec2 pivot{0.5f, 0.5f};  // without a UIRect
    bool raycastTarget = true;

    // The area in the object's own space.
    virtual Rect localRect() const;
    Rect worldBounds() const override;
    // `world` lies inside the area.
    bool contains(Vec2 world) const;

    static const std::vector<UIWidget*>& all();
    // The topmost raycast target under a screen point (pixels, y down), or nullptr.
    static UIWidget* hitAt(Vec2 screen);
    // The finger went down on a raycast target this press (the game may ignore such presses).
    static bool pressedOnUI();

private:
    size_t widgetIndex_ = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour without one) stretched over the area, optionally filled in part:
// fillAmount 0..1 (values outside are clamped) along fillMethod from fillOrigin (0: left, bottom or
// the top for radial, going clockwise; 1: right or top, radial counter-clockwise).
class UISprite : public UIWidget {
public:
    SpritePtr sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    float fill() const { return math::clamp01(fillAmount); }
    void setFillAmount(float f) { fillAmount = math::clamp01(f); }
    float getFillAmount() const { return fill(); }
    // The part of the area a straight fill covers (all of it for a radial one); empty when nothing is
    // filled.
    Rect filledRect() const;
    // The filled part: an empty bar is not seen, and a bar that slides as it fills is where it draws.
    Rect worldBounds() const override;
    void draw(DrawList& list) override;
};

// An image: the same drawing as a UI sprite (the scroll view's mask shape is one).
class UIImage : public UISprite {};

// Text on the interface (or in the world: a label is a renderer like any other). The block sits on
// the area at `pivot` and is aligned by `alignment`; `wrap` breaks lines at the area's width.
class UILabel : public UIWidget {
public:
    UILabel();
    std::string text;
    FontPtr font;         // none: the default CJK font
    float fontSize = 32;  // line height in world units
    TextAlign alignment = TextAlign::Center;
    bool wrap = false;
    float lineSpacing = 1;
    // A ring drawn around every glyph, so that the text reads over any background (0: none).
    float outlineWidth = 0;                         // world units
    Color outlineColor{0.165f, 0.102f, 0.122f, 1};  // the overlay's ink; its alpha is times the tint's

    void setText(std::string t);
    const std::string& getText() const { return text; }
    // text = format with "{0}", "{1}"... filled.
    template <class... A>
    void setFormat(std::string_view format, const A&... args) {
        setText(formatText(format, args...));
    }
    // Lays the glyphs out again at the next draw (after a font change).
    void markChanged() { laidOut_ = false; }
    // The laid-out text (glyph quads in the label's space).
    const TextLayout& layout() const;
    // What the drawn glyphs cover, outlines included, in the label's space; empty without glyphs.
    Rect inkRect() const;
    Rect localRect() const override;
    Rect worldBounds() const override;
    void draw(DrawList& list) override;

private:
    // Where the laid-out block's bottom-left corner sits in the label's space.
    Vec2 blockOrigin() const;
    // Screen pixels per unit of the label's own space, as its camera draws it.
    float pixelDensity() const;
    struct LayoutKey {
        std::string text;
        float size = 0, maxWidth = 0, lineSpacing = 0, outline = 0, density = 1;
        TextAlign align = TextAlign::Center;
        const Font* font = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey layoutKey_;
    mutable bool laidOut_ = false;
    mutable TextLayout layout_;
};

// A full-screen catcher: while active it takes every pointer press in its camera's view, so nothing
// under it is clicked. Draws its colour (clear by default) over the whole view.
class UIInputMask : public UIWidget {
public:
    UIInputMask();
    Rect localRect() const override;
    void draw(DrawList& list) override;
    // Some input mask is active and enabled.
    static bool anyActive();
};

}  // namespace sky
