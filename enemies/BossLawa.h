// The lava boss's kit: the handlers its clips call at fixed moments. The plain variant strikes the
// ground under its aim with lava; the lightning variant (Blyskawica) instead throws an 80-frame
// lightning at the dragon: the sky turns to thunder, a marker follows the ground under the dragon,
// a ball arcs from the boss's weapon onto it, and on the last frame the strike falls there: lava
// when the dragon is underground, a life lost when it is above.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class Animator;
}

class BossLawa : public sky::Component {
public:
    sky::LayerMask MaskaZiemi;          // the ground
    sky::Ref<sky::Transform> Celownik;  // aim of the lava strike
    sky::TemplateRef LawaZiemia;        // the lava patch
    std::vector<sky::AudioClipPtr> RykDzwiek, Atak, SmiechDzwi, HurthSound;
    sky::Ref<sky::Animator> BossAnim;        // "Smiech", "Atak2"
    bool Blyskawica = false;                 // the lightning variant
    sky::Ref<sky::SceneObject> Swiatlo;      // the target marker
    sky::Ref<sky::SceneObject> Swiatlo2;     // nothing reads it
    sky::Ref<sky::SceneObject> Elektro;      // the electric aura
    sky::Ref<sky::Transform> CelBron;        // where the lightning ball starts
    sky::Ref<sky::SceneObject> PartikleBzz;  // crackling particles
    sky::Vec3 Vel;                           // nothing reads it

    static constexpr int kFrames = 80;      // frames of one lightning
    static constexpr int kBallFrames = 29;  // the last frames, in which the ball flies
    static constexpr int kThunderSky = 11;  // the sky set of the thunder

    void Ryk();
    void LawaSpam();
    void Smiech();
    void Hurt();
    sky::Routine BlyskawicaE();
    static sky::Vec3 MoveObject(float fFraction, sky::Vec3 v3StartPos, sky::Vec3 v3EndPos, float fYFactor);

    void onDisable() override;

    bool lightning() const { return lightning_; }
    int frames() const { return counter_; }
    sky::SceneObject* ball() const { return ball_.get(); }

private:
    void show(sky::Ref<sky::SceneObject>& o, bool on);
    void strike();
    void endLightning();
    void returnBall();

    bool lightning_ = false;  // a lightning runs: the sky is thunder
    int counter_ = 0;
    const sky::Template* ballTemplate_ = nullptr;
    sky::Ref<sky::SceneObject> ball_;
    bool thrown_ = false;  // the ball of this lightning has been thrown
};
