// The sky behind the world: a gradient with one colour in each corner, drawn on the world camera
// behind everything else. It keeps the 15 sky sets (four corner colours each) with the scenery
// colours that belong to each sky, chooses a start sky and a cycle of skies for each level, moves to
// the next sky of the cycle every 6 seconds with a 2-second fade, and announces every change through
// ZmieniamTlo so that the scenery tints and the run controller's shadows fade along.
//
// Our cameras are orthographic, so the gradient needs no camera of its own: the plane is a child of
// the world camera, resized after each frame to cover its view, on a sorting layer below every other.
#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

namespace sky {
class MeshRenderer;
}

class GradientBackground : public sky::Component {
public:
    using ZmianaT = sky::Event<int, float>;
    // Raised on every sky change with the sky set and the fade time in seconds.
    static ZmianaT ZmieniamTlo;
    static sky::Ref<GradientBackground> instance;

    static constexpr int kSkySets = 15;
    using Corners = std::vector<sky::Color>;  // top left, top right, bottom left, bottom right

    // The plane's corner colours at creation.
    sky::Color topColor = sky::Color::blue(), top2Color = sky::Color::blue(), top3Color = sky::Color::blue(),
               bottomColor = sky::Color::white();
    int gradientLayer = 7;  // the object layer of the plane, clamped to 0..31
    sky::Ref<sky::MeshRenderer> mesh;
    sky::TweenHandle MyTween;  // the running sky fade
    bool Grzmot = false;       // thunder: while set the cycle leaves the sky alone
    // The sky sets, four colours each.
    Corners NieboGrad_0, NieboGrad_1, NieboGrad_2, NieboGrad_3, NieboGrad_4, NieboGrad_5, NieboGrad_6,
        NieboGrad_7, NieboGrad_8, NieboGrad_9, NieboGrad_10, NieboGrad_11, NieboGrad_12, NieboGrad_13,
        NieboGrad_14;

    // Scenery colours per sky set.
    std::vector<sky::Color> KolorPlan_Ost, MglaKolor, KolPagurFill, KolPagurEdge, KolChmury, Plan1_Fill,
        Plan1_Edge, GorExtr_Fill, GorExtr_Edge, KolBuilds, KolOkien, KolGlow;

    std::vector<Corners> NiebaLista;  // the sky sets in order, built at creation
    sky::Color ColoTlaKamT{0, 0, 0, 0}, ColoTlaKamT1{0, 0, 0, 0}, ColoTlaKamT2{0, 0, 0, 0},
        ColoTlaKamT3{0, 0, 0, 0};
    int WybraneTloId = 0;     // the sky shown or being faded to
    std::vector<int> Zestaw;  // the current cycle of sky sets

    // Fades the sky to set `Ktore` over `time` seconds and raises ZmieniamTlo; an index out of range
    // is logged and changes nothing.
    void ZmianaTla(int Ktore, float time);
    // The start sky and the cycle of a level (-1: the menu). The world is not used.
    void ZestawKolorow(int KtoryLewel, int KtorySwiat);

    // The four current corner colours.
    sky::Color getColoTlaKam() const { return ColoTlaKamT; }
    void setColoTlaKam(sky::Color c);
    sky::Color getColoTlaKam1() const { return ColoTlaKamT1; }
    void setColoTlaKam1(sky::Color c);
    sky::Color getColoTlaKam2() const { return ColoTlaKamT2; }
    void setColoTlaKam2(sky::Color c);
    sky::Color getColoTlaKam3() const { return ColoTlaKamT3; }
    void setColoTlaKam3(sky::Color c);

    // Entry `k` of a scenery array, or `fallback` (logged once per array) when the array is short.
    sky::Color scenery(const std::vector<sky::Color>& colours, int k, sky::Color fallback) const;
    bool validSky(int k) const { return k >= 0 && k < static_cast<int>(NiebaLista.size()); }

    void onCreate() override;
    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;

private:
    sky::Routine cycle();
    void showCorners();
    bool cornersDirty_ = false;
};
