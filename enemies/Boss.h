// The bosses of a level's boss fight. A boss is a mounted body whose hit points (Car_, with its Boss
// flag) end the fight; these components give it its behaviour.
//
// Boss decides when to attack (on a half-second tick, while the fight is on and the boss stands in
// view ahead of the dragon), plays the attack clip, answers hits with "Hit", throws its debris when
// it dies, and runs the slow exploding death of a mega boss. What an attack does comes from the
// animation events of the attack clip, which call the boss's kit: BossFire (roar, fire shot, laugh)
// here, BossLawa (lava and lightning) in its own file.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

namespace sky {
class Animator;
}
class Car_;

class Boss : public sky::Component {
public:
    sky::Ref<Car_> CarSkr;                 // the boss's hit points; their events drive it
    sky::Ref<sky::Transform> BosObj;       // the body: where attacks, debris and bursts come from
    sky::Ref<sky::Animator> BossAnim;      // "Idle", "Atak", "Hit", "Deth"
    bool wAtaku = false;                   // an attack and its pause are under way
    sky::Ref<sky::AudioSource> Audio;      // hurt and death sounds; may be unset
    std::vector<sky::TemplateRef> Skwaki;  // debris thrown at the death
    std::vector<sky::AudioClipPtr> HurthSound;
    sky::AudioClipPtr DethDZweik;
    float OdstepPoAtaku = 4;                    // pause after an attack starts
    sky::TemplateRef Explozja;                  // the explosion of the death bursts
    sky::Color MojKolor = sky::Color::white();  // particle colour of the death bursts
    float SizePartikli = 30;                    // particle size of the bursts, used times 3

    static constexpr int kMaxBursts = 50;

    void Killed(bool isKilled);
    void MegaBossKill(bool X);
    void MojUpdate();

    sky::Routine CoJakisCzas();
    sky::Routine Atak();
    sky::Routine SlowDeth();

    void onEnable() override;
    void onDisable() override;

    int bursts() const { return bursts_; }  // death bursts made in this life

private:
    sky::Vec3 body() const;
    int bursts_ = 0;
};

class BossFire : public sky::Component {
public:
    sky::Ref<sky::Transform> Celownik;                           // where the shots appear
    sky::TemplateRef Pocisk;                                     // the shot
    std::vector<sky::AudioClipPtr> RykDzwiek, Atak, SmiechDzwi;  // roars, shots, laughs
    sky::Ref<sky::Animator> BossAnim;                            // "Smiech"

    void Ryk();
    void PociskSpam();
    void Smiech();
};

namespace bosskit {

// Plays a clip drawn from `clips` on the audio source of `on`; nothing for an empty list or without
// a source.
void playRandom(sky::Component& on, const std::vector<sky::AudioClipPtr>& clips);
// Spawns `t` from pool "P" at `at` with no rotation; nullptr without the pool or the template.
sky::SceneObject* spawnP(const sky::TemplateRef& t, sky::Vec3 at);
void shake(float time, float force);

}  // namespace bosskit
