/*
 * Paints groups of renderers in the colours of the sky shown and fades them when the sky changes.
 * The three colour components look up their targets in the GradientBackground lists by sky number,
 * either at once (StartKolor) or over time (ZmieniamTlo), and both ways end in the same setters,
 * which store a colour and paint it. The stored colour is where the next fade starts, so a colour
 * painted past the setters is lost to it. Enabling subscribes to the sky's change event; disabling
 * unsubscribes and stops the fades. The shadow component lends its sprite to Master's list while
 * it is enabled.
 */
#include "run/Tinting.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "engine/render/Shapes.h"
#include "run/GradientBackground.h"
#include "run/Master.h"

namespace {

using Palette = std::vector<sky::Color> GradientBackground::*;

GradientBackground* sky_() {
    return GradientBackground::instance.get();
}

// Entry k of one of the sky's scenery lists (the current colour when the list has none).
sky::Color entry(Palette list, int k, sky::Color current) {
    // `list` is a pointer to member, so this one lookup serves every palette. With no sky the
    // caller's own colour comes back, and painting or fading to it changes nothing.
    const GradientBackground* g = sky_();
    return g ? g->scenery(g->*list, k, current) : current;
}

void paint(const RendererList& renderers, sky::Color c) {
    // Empty references are skipped, so a list may hold renderers that have since been destroyed.
    for (const sky::Ref<sky::Renderer>& r : renderers)
        if (sky::Renderer* renderer = r.get()) renderer->setColor(c);
}

// One fade over `time` seconds with the quadratic ease, handed the eased 0..1.
sky::TweenHandle fade(sky::Component& owner, float time, std::function<void(float)> apply) {
    // The ease is a global default, so it is set right before the tween is made. InOutQuad starts
    // slowly: after a quarter of the time the eased value is 2 * 0.25 * 0.25 = 0.125, and a
    // channel going from 0.2 to 0.6 stands at 0.25.
    sky::Tweens::defaultEase = sky::Ease::InOutQuad;
    return sky::Tweens::value(0, 1, time, std::move(apply), &owner);
}

int shownSky() {
    // Without a sky the 0 is harmless, because entry() then returns the current colour whatever
    // the index.
    const GradientBackground* g = sky_();
    return g ? g->WybraneTloId : 0;
}

}  // namespace

// ---- buildings ----

void BuilColor::setColorFill(sky::Color c) {
    // The colour is stored even when the lists are empty, so the getter and the next fade agree on
    // it. Walls, plain sprites and drawings share this one colour.
    ColorFillT = c;
    paint(SprajtyBuild, c);
    paint(SprRend, c);
    paint(SVGRend, c);
}
void BuilColor::setColorOkno(sky::Color c) {
    ColorOknoT = c;
    paint(SprajtyOkno, c);
}
void BuilColor::setColorGlow(sky::Color c) {
    ColorGlowT = c;
    paint(SprajtyGlow, c);
}

void BuilColor::StartKolor() {
    const int k = shownSky();
    setColorFill(entry(&GradientBackground::KolBuilds, k, ColorFillT));
    setColorOkno(entry(&GradientBackground::KolOkien, k, ColorOknoT));
    setColorGlow(entry(&GradientBackground::KolGlow, k, ColorGlowT));
}

// The running fade is killed before the colours are read. Otherwise two fades would write the same
// renderers in turn. A change that comes halfway through a fade starts from the half-mixed colour,
// without a jump.
void BuilColor::ZmieniamTlo(int ktore, float time) {
    myTween.kill();
    const sky::Color f0 = ColorFillT, o0 = ColorOknoT, g0 = ColorGlowT;
    const sky::Color f1 = entry(&GradientBackground::KolBuilds, ktore, f0),
                     o1 = entry(&GradientBackground::KolOkien, ktore, o0),
                     g1 = entry(&GradientBackground::KolGlow, ktore, g0);
    // The start and end colours are captured by value, so the fade keeps its own ends although the
    // setters overwrite the stored colours at each call.
    myTween = fade(*this, time, [=, this](float t) {
        setColorFill(sky::Color::lerp(f0, f1, t));
        setColorOkno(sky::Color::lerp(o0, o1, t));
        setColorGlow(sky::Color::lerp(g0, g1, t));
    });
}

// The first colouring is done here and later ones in onEnable. The flag keeps the two from both
// doing it on the first run.
void BuilColor::onStart() {
    if (!jesliNiePierwszyRaz) {
        jesliNiePierwszyRaz = true;
        StartKolor();
    }
}

void BuilColor::onEnable() {
    // Each add here is paired with the remove in onDisable. While the object is disabled it hears
    // no sky changes, which is why a later enable has to take the current sky afresh.
    GradientBackground::ZmieniamTlo.add(this, &BuilColor::ZmieniamTlo);
    if (jesliNiePierwszyRaz) StartKolor();
}

void BuilColor::onDisable() {
    GradientBackground::ZmieniamTlo.remove(this, &BuilColor::ZmieniamTlo);
    myTween.kill();  // enabled again, it takes the sky shown then
}

// ---- clouds ----

void ChmKolor::setColorFill(sky::Color c) {
    ColorFillT = c;
    paint(Sprajty, c);
}

void ChmKolor::StartKolor() {
    setColorFill(entry(&GradientBackground::KolChmury, shownSky(), ColorFillT));
}

void ChmKolor::ZmieniamTlo(int ktore, float time) {
    myTween.kill();
    const sky::Color from = ColorFillT, to = entry(&GradientBackground::KolChmury, ktore, from);
    myTween = fade(*this, time, [=, this](float t) { setColorFill(sky::Color::lerp(from, to, t)); });
}

// Clouds have no onStart and no first-time flag: they take the sky's colour at every enable, the
// first one included.
void ChmKolor::onEnable() {
    GradientBackground::ZmieniamTlo.add(this, &ChmKolor::ZmieniamTlo);
    StartKolor();
}

void ChmKolor::onDisable() {
    GradientBackground::ZmieniamTlo.remove(this, &ChmKolor::ZmieniamTlo);
    myTween.kill();
}

// ---- ground shapes, planes, fog and props ----

void ColorTest::setColorFill(sky::Color c) {
    ColorFillT = c;
    if (sky::Renderer* r = MatFill.get()) r->setColor(c);
}
void ColorTest::setColorEdge(sky::Color c) {
    ColorEdgeT = c;
    // A mesh renderer keeps its edge band colour apart from its main colour, so one mesh can serve
    // as both MatFill and MatEdger. Any other renderer has just the one colour, and there the edge
    // colour becomes the whole colour.
    if (auto* mesh = dynamic_cast<sky::MeshRenderer*>(MatEdger.get()))
        mesh->edgeColor = c;
    else if (sky::Renderer* r = MatEdger.get())
        r->setColor(c);
}
void ColorTest::setColorMgla(sky::Color c) {
    ColorMglaT = c;
    if (sky::Renderer* r = SpriteR.get()) r->setColor(c);
}
void ColorTest::setColorObiekty(sky::Color c) {
    ColorObiektyT = c;
    paint(Obiekty, c);
}

// Turns the kind into a set of flags and colours without painting anything, so StartKolor and
// ZmieniamTlo cannot disagree on what a kind takes. A new kind needs a case only here.
ColorTest::Targets ColorTest::targetsFor(int k) const {
    using G = GradientBackground;
    Targets t;
    // The flag goes up even when the list has no entry; the target is then the current colour and
    // the part keeps its look.
    auto set = [k](bool& on, sky::Color& out, Palette list, sky::Color current) {
        on = true;
        out = entry(list, k, current);
    };
    switch (Rodzaj) {
        case 0:
            // With a fog sprite, kind 0 takes the fog colour alone. Without one it colours fill,
            // edge and props, and the props follow the fill list, whereas in kinds 1 and 2 they
            // follow the first plane's edge list.
            if (SpriteR) {
                set(t.fog, t.fogC, &G::MglaKolor, ColorMglaT);
            } else {
                set(t.fill, t.fillC, &G::KolPagurFill, ColorFillT);
                set(t.edge, t.edgeC, &G::KolPagurEdge, ColorEdgeT);
                set(t.props, t.propsC, &G::KolPagurFill, ColorObiektyT);
            }
            break;
        case 1:
            set(t.fill, t.fillC, &G::Plan1_Fill, ColorFillT);
            set(t.edge, t.edgeC, &G::Plan1_Edge, ColorEdgeT);
            set(t.props, t.propsC, &G::Plan1_Edge, ColorObiektyT);
            break;
        case 2:
            set(t.fill, t.fillC, &G::GorExtr_Fill, ColorFillT);
            set(t.edge, t.edgeC, &G::GorExtr_Edge, ColorEdgeT);
            set(t.props, t.propsC, &G::Plan1_Edge, ColorObiektyT);
            break;
        case 3:
            set(t.fill, t.fillC, &G::KolorPlan_Ost, ColorFillT);
            break;
        case 4:
            set(t.fill, t.fillC, &G::Plan1_Fill, ColorFillT);
            break;
        default:
            // An unknown kind leaves all flags false, so neither a colouring nor a fade touches
            // it.
            break;
    }
    return t;
}

void ColorTest::StartKolor() {
    const Targets t = targetsFor(shownSky());
    if (t.fill) setColorFill(t.fillC);
    if (t.edge) setColorEdge(t.edgeC);
    if (t.props) setColorObiekty(t.propsC);
    if (t.fog) setColorMgla(t.fogC);
}

void ColorTest::ZmieniamTlo(int ktore, float time) {
    myTween.kill();
    myTween2.kill();
    // The targets are worked out once, before the fades, and copied into them. As fog never comes
    // together with the other parts, one sky change starts at most one of the two tweens.
    const Targets to = targetsFor(ktore);
    const sky::Color f0 = ColorFillT, e0 = ColorEdgeT, p0 = ColorObiektyT, m0 = ColorMglaT;
    if (to.fog)
        myTween2 = fade(*this, time, [=, this](float t) { setColorMgla(sky::Color::lerp(m0, to.fogC, t)); });
    if (to.fill || to.edge || to.props)
        myTween = fade(*this, time, [=, this](float t) {
            if (to.fill) setColorFill(sky::Color::lerp(f0, to.fillC, t));
            if (to.edge) setColorEdge(sky::Color::lerp(e0, to.edgeC, t));
            if (to.props) setColorObiekty(sky::Color::lerp(p0, to.propsC, t));
        });
}

void ColorTest::onStart() {
    // The object's own renderer fills the empty slots before the first StartKolor, which would
    // otherwise find nothing to paint. It becomes the edge only if it is a mesh: on a plain
    // renderer the edge colour would overwrite the fill just set.
    if (!SpriteR) {
        sky::Renderer* own = object().getComponent<sky::Renderer>();
        if (!MatFill) MatFill = own;
        if (!MatEdger && dynamic_cast<sky::MeshRenderer*>(own)) MatEdger = own;
    }
    if (!jesliNiePierwszyRaz) {
        jesliNiePierwszyRaz = true;
        StartKolor();
    }
}

void ColorTest::onEnable() {
    GradientBackground::ZmieniamTlo.add(this, &ColorTest::ZmieniamTlo);
    if (jesliNiePierwszyRaz) StartKolor();
}

void ColorTest::onDisable() {
    GradientBackground::ZmieniamTlo.remove(this, &ColorTest::ZmieniamTlo);
    myTween.kill();
    myTween2.kill();
}

// ---- shadows ----

void cien::onEnable() {
    Master* master = Master::instance.get();
    sky::Renderer* sprite = kolor.get();
    // Without the run controller or a sprite the shadow is not listed and keeps its own colour.
    if (!master || !sprite) return;
    master->CienObj.push_back(sprite);
    // The sprite takes the first plane's fill colour at once, or keeps its own if the sky has no
    // entry for it.
    sprite->setColor(entry(&GradientBackground::Plan1_Fill, shownSky(), sprite->getColor()));
}

void cien::onDisable() {
    // Empty references left by destroyed shadows are swept out along with this sprite.
    if (Master* master = Master::instance.get())
        std::erase_if(master->CienObj,
                      [this](const sky::Ref<sky::Renderer>& r) { return !r || r.get() == kolor.get(); });
}

// The colours are registered as properties through their setters, so a colour set from outside is
// painted as well as stored.
SKY_COMPONENT(BuilColor) {
    t.field("SprajtyBuild", &BuilColor::SprajtyBuild)
        .field("SprajtyOkno", &BuilColor::SprajtyOkno)
        .field("SprajtyGlow", &BuilColor::SprajtyGlow)
        .field("SprRend", &BuilColor::SprRend)
        .field("SVGRend", &BuilColor::SVGRend)
        .property("ColorFill", &BuilColor::getColorFill, &BuilColor::setColorFill)
        .property("ColorOkno", &BuilColor::getColorOkno, &BuilColor::setColorOkno)
        .property("ColorGlow", &BuilColor::getColorGlow, &BuilColor::setColorGlow);
}

SKY_COMPONENT(ChmKolor) {
    t.field("Sprajty", &ChmKolor::Sprajty)
        .property("ColorFill", &ChmKolor::getColorFill, &ChmKolor::setColorFill);
}

SKY_COMPONENT(ColorTest) {
    t.field("Rodzaj", &ColorTest::Rodzaj)
        .field("Obiekty", &ColorTest::Obiekty)
        .field("SpriteR", &ColorTest::SpriteR)
        .field("MatFill", &ColorTest::MatFill)
        .field("MatEdger", &ColorTest::MatEdger)
        .property("ColorFill", &ColorTest::getColorFill, &ColorTest::setColorFill)
        .property("ColorEdge", &ColorTest::getColorEdge, &ColorTest::setColorEdge)
        .property("ColorMgla", &ColorTest::getColorMgla, &ColorTest::setColorMgla)
        .property("ColorObiekty", &ColorTest::getColorObiekty, &ColorTest::setColorObiekty);
}

SKY_COMPONENT(cien) {
    t.field("kolor", &cien::kolor);
}
