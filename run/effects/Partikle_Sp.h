#pragma once

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

// On a pooled effect: each spawn restarts its particles from nothing and hands the object back to
// pool "P" 5 seconds later, whatever its particles do. A despawn or a new spawn before then cancels
// that return, so it never cuts short the object's next use.
class Partikle_Sp : public sky::Component {
public:
    static constexpr float kLife = 5;  // seconds from a spawn to the return

    sky::Ref<sky::ParticleSystem> Partikle;  // none: the particle system on this object

    void onSpawned() override;
};
