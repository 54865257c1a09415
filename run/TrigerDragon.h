// The smash trigger, carried by the dragon and by every rolling boulder: it knocks down fences and
// trees, smashes houses (a reward, the destruction combo, a chance of gold) and, in destroyer mode,
// also the houses of the second ground and the destroyer-only objects. HitEvent tells a boulder
// that it struck something; an enemy with hit points answers a blast with the message "Dostal".
#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"

class TrigerDragon : public sky::Component {
public:
    sky::Event<bool> HitEvent;       // raised with true after each smash that counts as a hit
    sky::TemplateRef PartikleDrewn;  // wood splinters for fences, from the registry at start
    bool Rozwalacz = false;          // destroyer mode: breaks what only a destroyer breaks

    // The message an enemy with hit points sends back to the blast that hurt it.
    void Dostal();

    void onStart() override;
    void onTriggerEnter(sky::Collider& other) override;

    // Smashes what lies on `object` as this trigger would on contact (tests, and the contact itself).
    void smash(sky::SceneObject& object);

    int smashedCount() const { return smashed_; }
    static int totalSmashed();  // destructions of every trigger since the program began
    static void resetTotalSmashed();

private:
    int smashed_ = 0;
};
