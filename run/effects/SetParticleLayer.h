#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/fx/ParticleSystem.h"

// Puts a particle system on a sorting layer and order once, when it is created.
class SetParticleLayer : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> Partikle;  // none: the particle system on this object
    std::string sortingLayerName;
    int Layer = 0;  // sorting order

    void onCreate() override;
};
