// The mounted knight, beside the horse body (Kon) on the root of a mounted enemy whose hit points
// (Car_) sit on a child. Two kinds by their settings: a knight with one animator, whose attack clip
// throws through SpamPocisk at its throwing moment, and a chariot (an elephant's howdah) whose riders
// each have an animator and throw one after another. It attacks while the dragon is 200 to 400 units
// behind it, groans when hurt, shows the freeze and the thaw, and at its death scatters its parts; a
// chariot also drops one charging spartan per rider.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class Car_;
class Kon;
namespace sky {
class Animator;
}

class Rycerz : public sky::Component {
public:
    sky::Ref<Car_> CarSkr;                         // the hit points
    sky::Ref<Kon> KonSkr;                          // the horse body
    bool wAtaku = false;                           // an attack is running
    sky::Ref<sky::Animator> Anim;                  // the knight's animator; empty on a chariot
    std::vector<sky::Ref<sky::Animator>> Anims;    // one per chariot rider; empty on a knight
    bool Run = false;                              // the running clip is on
    std::vector<sky::TemplateRef> Skwaki;          // the parts scattered at its death
    sky::Ref<sky::Transform> Spamownik;            // the throw point
    sky::TemplateRef Pocisk;                       // the thrown weapon
    sky::AudioClipPtr Ryc_Hurt;                    // groan when hurt
    std::vector<sky::AudioClipPtr> Ryc_AtakLong;   // long battle cries
    std::vector<sky::AudioClipPtr> Ryc_AtakShort;  // short throw shouts
    sky::Ref<sky::SceneObject> SprajkLud;          // the ice shown while frozen

    // Listens to the hit points: false after a hit it survives, true when it dies.
    void Killed(bool isKilled);
    // Listens to the freeze: true frozen, false thawed (at the start of every hit on a freezable mount).
    void Frozen(bool isFrozen);
    // One throw at the dragon, with a shout.
    void SpamPocisk();

    void onEnable() override;
    void onDisable() override;

    // Every 0.2 seconds: the running clip follows the horse, and an attack starts when the dragon is
    // in reach.
    sky::Routine Petla();
    sky::Routine Atak();

private:
    sky::Vec3 horsePosition() const;
    void animators(bool on);
    void whitePuff();
    void shout(const std::vector<sky::AudioClipPtr>& clips);
};
