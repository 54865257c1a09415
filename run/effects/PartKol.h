#pragma once

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

// On a pooled particle effect: takes the current particle colour and size when the spawn enables it.
class PartKol : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> Partikle;  // none: the particle system on this object

    void onEnable() override;
};
