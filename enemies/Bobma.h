// The blast ring on the blast templates: at each spawn from pool "P" it grows from nothing to the
// scale and over the time that the spawner wrote into the current particle settings (BSkala, BTime),
// fading as it grows, and goes back to the pool when it is full grown.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

namespace sky {
class Renderer;
}

class Bobma : public sky::Component {
public:
    sky::TweenHandle myTween;                    // the running scale tween
    sky::TweenHandle myTween2;                   // the running fade tween
    sky::Ref<sky::Renderer> KolorSprite;         // the ring; none: the renderer on its object
    sky::Color KoloBomby = sky::Color::white();  // the ring's colour
    float KolorA = 1;                            // the ring's opacity, behind KolorAlfa
    float Speed = 1;                             // seconds to grow and fade; replaced at every spawn
    float Skala = 300;                           // final scale; replaced at every spawn

    float getKolorAlfa() const { return KolorA; }
    // The ring takes its colour at this opacity.
    void setKolorAlfa(float a);
    // Full grown: back to the pool.
    void Koniec();

    void onSpawned() override;
};
