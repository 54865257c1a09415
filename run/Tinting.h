// Scenery that takes the sky's colours. Every sky change (GradientBackground::ZmieniamTlo) fades the
// colours of buildings (BuilColor: walls, windows, glow), clouds (ChmKolor), ground shapes, planes,
// fog and props (ColorTest, by its kind Rodzaj) to the new sky's entries of the sky's scenery
// colour lists, over the change's time with the quadratic ease; `cien` hands its shadow sprite to the
// run controller, which keeps the shadows' colour. An object taken from a pool after a change shows
// the current sky at once.
#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

namespace sky {
class Renderer;
}

using RendererList = std::vector<sky::Ref<sky::Renderer>>;

class BuilColor : public sky::Component {
public:
    sky::Color ColorFillT = sky::Color::black(), ColorOknoT = sky::Color::black(),
               ColorGlowT = sky::Color::black();
    RendererList SprajtyBuild;  // the walls
    RendererList SprajtyOkno;   // the windows
    RendererList SprajtyGlow;   // the glow
    RendererList SprRend;       // plain sprites coloured as the walls (optional)
    RendererList SVGRend;       // drawings tinted as the walls (optional)
    sky::TweenHandle myTween;
    bool jesliNiePierwszyRaz = false;  // the first colouring has been done

    sky::Color getColorFill() const { return ColorFillT; }
    void setColorFill(sky::Color c);
    sky::Color getColorOkno() const { return ColorOknoT; }
    void setColorOkno(sky::Color c);
    sky::Color getColorGlow() const { return ColorGlowT; }
    void setColorGlow(sky::Color c);

    // The colours of the sky shown, at once.
    void StartKolor();
    void ZmieniamTlo(int ktore, float time);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
};

class ChmKolor : public sky::Component {
public:
    sky::Color ColorFillT = sky::Color::white();
    sky::TweenHandle myTween;
    RendererList Sprajty;  // the cloud sprites

    sky::Color getColorFill() const { return ColorFillT; }
    void setColorFill(sky::Color c);
    void StartKolor();
    void ZmieniamTlo(int ktore, float time);

    void onEnable() override;
    void onDisable() override;
};

class ColorTest : public sky::Component {
public:
    sky::Color ColorFillT = sky::Color::white(), ColorEdgeT = sky::Color::white(),
               ColorMglaT = sky::Color::white(), ColorObiektyT = sky::Color::white();
    // The fill and edge "materials": the colour and the edge band colour of the object's renderer.
    sky::Ref<sky::Renderer> MatFill, MatEdger;
    // 0 ground shapes (or fog with SpriteR), 1 first plane, 2 extra ground shapes, 3 last plane,
    // 4 first-plane fill only; any other value colours nothing.
    int Rodzaj = 0;
    RendererList Obiekty;             // prop sprites
    sky::Ref<sky::Renderer> SpriteR;  // a fog sprite (optional)
    bool jesliNiePierwszyRaz = false;
    sky::TweenHandle myTween, myTween2;  // the fade, and the fog's

    sky::Color getColorFill() const { return ColorFillT; }
    void setColorFill(sky::Color c);
    sky::Color getColorEdge() const { return ColorEdgeT; }
    void setColorEdge(sky::Color c);
    sky::Color getColorMgla() const { return ColorMglaT; }
    void setColorMgla(sky::Color c);
    sky::Color getColorObiekty() const { return ColorObiektyT; }
    void setColorObiekty(sky::Color c);

    void StartKolor();
    void ZmieniamTlo(int ktore, float time);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Which colours this kind takes; false where it takes none.
    struct Targets {
        bool fill = false, edge = false, fog = false, props = false;
        sky::Color fillC, edgeC, fogC, propsC;
    };
    Targets targetsFor(int k) const;
};

// A shadow sprite: the run controller keeps its colour (Master::CienKolor) while it is enabled.
class cien : public sky::Component {
public:
    sky::Ref<sky::Renderer> kolor;

    void onEnable() override;
    void onDisable() override;
};
