/*
 * Fades a four-corner gradient between sky sets and walks each level's list of them. ZestawKolorow
 * picks the start sky and fills Zestaw, cycle() steps through Zestaw on a timer, and both go
 * through ZmianaTla, which starts the tween and raises ZmieniamTlo. The tween writes the four
 * corner colours through the setters, which only mark them dirty; onLateFrame then copies them to
 * the plane in one go. onCreate has to run first, since it builds NiebaLista and until then every
 * sky index is refused.
 */
#include "run/GradientBackground.h"

#include <string>

#include "engine/core/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "run/Master.h"

sky::Ref<GradientBackground> GradientBackground::instance;
GradientBackground::ZmianaT GradientBackground::ZmieniamTlo;

namespace {

// Below every sorting layer the game names ("Default" 0, "PlanN" N).
constexpr int kSkySortingLayer = -1000;
// The plane covers this much more than the view, for the camera's shake and the drawn zoom that
// runs between physics steps.
constexpr float kCover = 1.25f;

// The start sky, its fade and the cycle of each level, by (level - 1) mod the levels of the cycle.
struct LevelSky {
    int start;
    float fade;
    std::vector<int> cycle;
};
// The first row belongs to level 1, so level 3 finds the row that starts with sky 4, fades to it
// in 0.5 seconds and then cycles through 4, 0, 1, 3 and 2.
const std::vector<LevelSky>& levelSkies() {
    static const std::vector<LevelSky> table = {
        {0, 0.5f, {0, 2}},          {1, 0.5f, {1, 3, 1, 0}},
        {4, 0.5f, {4, 0, 1, 3, 2}}, {5, 0.3f, {5, 6}},
        {9, 0.3f, {9, 5, 6}},       {10, 0.3f, {10, 9, 5, 6}},
        {7, 0.3f, {7, 8}},          {7, 0.3f, {7, 8}},
        {7, 0.3f, {7, 8}},          {14, 0.3f, {10, 12, 13, 14}},
        {12, 0.3f, {12, 10, 14}},   {10, 0.3f, {14, 12, 13, 10}},
    };
    return table;
}

}  // namespace

void GradientBackground::onCreate() {
    // The instance and the sky list are set up before the camera check, so without a camera the
    // fades and events still run and just the plane is absent.
    instance = this;
    // The clamp keeps the shift for the culling mask defined: shifting a 32-bit value by 32 or
    // more, or by a negative count, is not. Layer 7 gives the bit 128.
    gradientLayer = sky::math::clamp(gradientLayer, 0, 31);
    // These are copies, so a later change to a NieboGrad field does not reach the fades.
    NiebaLista = {NieboGrad_0,  NieboGrad_1,  NieboGrad_2,  NieboGrad_3,  NieboGrad_4,
                  NieboGrad_5,  NieboGrad_6,  NieboGrad_7,  NieboGrad_8,  NieboGrad_9,
                  NieboGrad_10, NieboGrad_11, NieboGrad_12, NieboGrad_13, NieboGrad_14};
    sky::Camera* camera = object().getComponent<sky::Camera>();
    if (!camera) {
        sky::logError("Must attach GradientBackground script to the camera");
        return;
    }
    camera->cullingMask |= 1u << gradientLayer;  // the plane is drawn by this camera itself

    sky::SceneObject* plane = sky::Engine::current().createObject("Gradient Plane", &object());
    plane->setLayer(gradientLayer);
    plane->transform().setLocalPosition({0, 0, 0});
    auto* renderer = plane->addComponent<sky::MeshRenderer>();
    renderer->sortingLayer = kSkySortingLayer;
    // A unit square, stretched to the view: corners bottom left, bottom right, top right, top left.
    renderer->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    renderer->colors = {top3Color, bottomColor, top2Color, topColor};
    mesh = renderer;
    // Sizes the plane at once instead of leaving it a unit square until the first late frame.
    // cornersDirty_ is still false, so the creation colours stay until a setter is called.
    onLateFrame();
}

void GradientBackground::onStart() {
    startRoutine(cycle());
}

void GradientBackground::onDestroy() {
    // The tween's callback captures this, so it must not run on after the component is gone.
    MyTween.kill();
    // A newer component may have taken over the instance already; it is left in place.
    if (instance.get() == this) instance = nullptr;
}

void GradientBackground::onLateFrame() {
    sky::MeshRenderer* renderer = mesh.get();
    const sky::Camera* camera = object().getComponent<sky::Camera>();
    if (!renderer || !camera) return;
    if (cornersDirty_) showCorners();
    // The square has sides of 1, so its scale is its size: a view of 20 by 10 gives a scale of 25
    // by 12.5.
    const sky::Vec2 view = camera->worldViewSize() * kCover;
    const sky::Vec3 scale = renderer->transform().localScale();
    if (scale.x != view.x || scale.y != view.y) renderer->transform().setLocalScale({view.x, view.y, 1});
}

// The colours follow the order of the plane's points: bottom left, bottom right, top right, top
// left. A sky set is ordered top left, top right, bottom left, bottom right, so its entries 0, 1,
// 2, 3 end up at points 3, 2, 0, 1.
void GradientBackground::showCorners() {
    cornersDirty_ = false;
    if (sky::MeshRenderer* renderer = mesh.get())
        renderer->colors = {ColoTlaKamT2, ColoTlaKamT3, ColoTlaKamT1, ColoTlaKamT};
}

// Every corner reaches the plane after the frame it was set in, so a fade ends on the set's own
// colours in all four corners.
void GradientBackground::setColoTlaKam(sky::Color c) {
    ColoTlaKamT = c;
    cornersDirty_ = true;
}
void GradientBackground::setColoTlaKam1(sky::Color c) {
    ColoTlaKamT1 = c;
    cornersDirty_ = true;
}
void GradientBackground::setColoTlaKam2(sky::Color c) {
    ColoTlaKamT2 = c;
    cornersDirty_ = true;
}
void GradientBackground::setColoTlaKam3(sky::Color c) {
    ColoTlaKamT3 = c;
    cornersDirty_ = true;
}

void GradientBackground::ZmianaTla(int Ktore, float time) {
    // A set with fewer than four colours is refused like a bad index, because the fade reads to[0]
    // to to[3] unchecked.
    if (!validSky(Ktore) || NiebaLista[static_cast<size_t>(Ktore)].size() < 4) {
        sky::logWarning("GradientBackground: no sky set ", Ktore, "; the sky stays");
        return;
    }
    WybraneTloId = Ktore;
    // The default ease is shared by all tweens and is not put back here, so later tweens that rely
    // on the default get this one too.
    sky::Tweens::defaultEase = sky::Ease::InOutQuad;
    // The old fade is stopped first, otherwise two tweens would write the same corners. Its last
    // colours become the new starting point, so a fade that is cut short goes on without a jump.
    MyTween.kill();
    const Corners& to = NiebaLista[static_cast<size_t>(Ktore)];
    const Corners from = {ColoTlaKamT, ColoTlaKamT1, ColoTlaKamT2, ColoTlaKamT3};
    // The value runs from 0 to 1 under the ease set above: half a second into a 2-second fade it
    // is 2 * 0.25 * 0.25 = 0.125. Both colour lists are captured by value because they are locals
    // that end with this call.
    MyTween = sky::Tweens::value(
        0, 1, time,
        [this, from, to](float t) {
            setColoTlaKam(sky::Color::lerp(from[0], to[0], t));
            setColoTlaKam1(sky::Color::lerp(from[1], to[1], t));
            setColoTlaKam2(sky::Color::lerp(from[2], to[2], t));
            setColoTlaKam3(sky::Color::lerp(from[3], to[3], t));
        },
        this);
    // Raised as the fade starts, not when it ends, so listeners can fade over the same time;
    // WybraneTloId already holds the new set.
    ZmieniamTlo.raise(Ktore, time);
}

void GradientBackground::ZestawKolorow(int KtoryLewel, int) {
    const Master* master = Master::instance.get();
    const int levels = master ? master->IloscLeweli : 13;
    if (levels <= 0) {
        sky::logWarning("GradientBackground: ", levels, " levels in the sky cycle; the sky stays");
        return;
    }
    // With 13 levels, level 1 gives 0 and level 14 gives 0 again. The subtraction is done in long
    // long so that the lowest int cannot overflow. The remainder keeps its sign, so level 0 gives
    // -1 and finds no row below.
    const int a = static_cast<int>((static_cast<long long>(KtoryLewel) - 1) % levels);
    if (KtoryLewel == -1) {
        Zestaw.clear();
        ZmianaTla(2, 0.5f);
        Zestaw = {2, 0, 1};
    }
    const auto& table = levelSkies();
    // An index without a row leaves both the sky and the cycle as they are.
    if (a >= 0 && a < static_cast<int>(table.size())) {
        const LevelSky& row = table[static_cast<size_t>(a)];
        Zestaw.clear();
        ZmianaTla(row.start, row.fade);
        Zestaw = row.cycle;
    }
    sky::log("ktory", a);
}

sky::Color GradientBackground::scenery(const std::vector<sky::Color>& colours, int k,
                                       sky::Color fallback) const {
    if (k >= 0 && k < static_cast<int>(colours.size())) return colours[static_cast<size_t>(k)];
    // One flag serves all the lists, so just the first miss is logged.
    static bool told = false;
    if (!told) sky::logWarning("GradientBackground: a scenery colour list has no entry for sky set ", k);
    told = true;
    return fallback;
}

// Zestaw can be replaced during a wait. The size is read again at each step, but x is not reset,
// so a new list is entered at the next position: a swap while x is 1 goes on with entry 2, if
// there is one.
sky::Routine GradientBackground::cycle() {
    for (;;) {
        for (size_t x = 0; x < Zestaw.size(); ++x) {
            // During thunder the step is skipped, not put off: its 6 seconds pass all the same.
            if (!Grzmot) ZmianaTla(Zestaw[x], 2);
            co_await sky::Wait{6};
        }
        // Without this wait an empty list would make the loop spin forever inside one frame. It
        // also adds 0.1 seconds after each full round.
        co_await sky::Wait{0.1};
    }
}

SKY_COMPONENT(GradientBackground) {
    // The ColoTlaKam entries are properties, not fields, so that a write through them runs the
    // setter and marks the corners dirty.
    t.field("topColor", &GradientBackground::topColor)
        .field("top2Color", &GradientBackground::top2Color)
        .field("top3Color", &GradientBackground::top3Color)
        .field("bottomColor", &GradientBackground::bottomColor)
        .field("gradientLayer", &GradientBackground::gradientLayer)
        .field("Grzmot", &GradientBackground::Grzmot)
        .field("KolorPlan_Ost", &GradientBackground::KolorPlan_Ost)
        .field("MglaKolor", &GradientBackground::MglaKolor)
        .field("KolPagurFill", &GradientBackground::KolPagurFill)
        .field("KolPagurEdge", &GradientBackground::KolPagurEdge)
        .field("KolChmury", &GradientBackground::KolChmury)
        .field("Plan1_Fill", &GradientBackground::Plan1_Fill)
        .field("Plan1_Edge", &GradientBackground::Plan1_Edge)
        .field("GorExtr_Fill", &GradientBackground::GorExtr_Fill)
        .field("GorExtr_Edge", &GradientBackground::GorExtr_Edge)
        .field("KolBuilds", &GradientBackground::KolBuilds)
        .field("KolOkien", &GradientBackground::KolOkien)
        .field("KolGlow", &GradientBackground::KolGlow)
        .field("WybraneTloId", &GradientBackground::WybraneTloId)
        .field("Zestaw", &GradientBackground::Zestaw)
        .property("ColoTlaKam", &GradientBackground::getColoTlaKam, &GradientBackground::setColoTlaKam)
        .property("ColoTlaKam1", &GradientBackground::getColoTlaKam1, &GradientBackground::setColoTlaKam1)
        .property("ColoTlaKam2", &GradientBackground::getColoTlaKam2, &GradientBackground::setColoTlaKam2)
        .property("ColoTlaKam3", &GradientBackground::getColoTlaKam3, &GradientBackground::setColoTlaKam3);
    t.field("NieboGrad_0", &GradientBackground::NieboGrad_0)
        .field("NieboGrad_1", &GradientBackground::NieboGrad_1)
        .field("NieboGrad_2", &GradientBackground::NieboGrad_2)
        .field("NieboGrad_3", &GradientBackground::NieboGrad_3)
        .field("NieboGrad_4", &GradientBackground::NieboGrad_4)
        .field("NieboGrad_5", &GradientBackground::NieboGrad_5)
        .field("NieboGrad_6", &GradientBackground::NieboGrad_6)
        .field("NieboGrad_7", &GradientBackground::NieboGrad_7)
        .field("NieboGrad_8", &GradientBackground::NieboGrad_8)
        .field("NieboGrad_9", &GradientBackground::NieboGrad_9)
        .field("NieboGrad_10", &GradientBackground::NieboGrad_10)
        .field("NieboGrad_11", &GradientBackground::NieboGrad_11)
        .field("NieboGrad_12", &GradientBackground::NieboGrad_12)
        .field("NieboGrad_13", &GradientBackground::NieboGrad_13)
        .field("NieboGrad_14", &GradientBackground::NieboGrad_14);
}
