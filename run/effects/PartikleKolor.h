#pragma once

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

// On a pooled smoke effect: takes the current smoke colour when the spawn enables it.
class PartikleKolor : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> Dym;  // none: the particle system on this object

    void onEnable() override;
};
