#pragma once

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

// On a pooled burst: takes the current smoke colour, particle size and speed when the spawn enables it.
class PartSizeSpeed : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> Dym;  // none: the particle system on this object

    void onEnable() override;
};
