#pragma once

#include "engine/core/Core.h"
#include "engine/fx/Trail.h"

// On a pooled object with a smoke trail: each spawn forgets the trail's old points, so it does not
// streak from where the object was last used, and lets it emit again.
class resetTrail : public sky::Component {
public:
    sky::Ref<sky::SmokeTrail> SmokeTrail;  // none: the trail on this object

    void onSpawned() override;
};
