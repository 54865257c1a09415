// What the bosses throw and leave: the fire boss's shot, the lava patch of a lava strike and the
// lightning's strike. Each lives a few seconds and then goes (back to pool "P" when it came from
// there, else removed); a shot flies at the dragon from where it appears; any of them may cost the
// dragon life once, when its head or body first touches it.
#pragma once

#include "engine/core/Core.h"

class BossShot : public sky::Component {
public:
    float speed = 0;              // units a second towards where the dragon was at the spawn; 0 stays
    float lifeLoss = 0;           // life the dragon loses at the first touch; 0 is harmless
    float lifetime = 3;           // seconds before it goes
    bool breaksOnGround = false;  // goes at once where it meets the ground
    sky::TemplateRef hitEffect;   // spawned from pool "P" where it hits the dragon or the ground

    void onEnable() override;
    void onTriggerEnter(sky::Collider& other) override;

    bool spent() const { return spent_; }

private:
    sky::Routine expire();
    void leave();
    bool spent_ = false;  // it hurt the dragon already
};
