// A rope in the terrain: every occupied saddle that touches it hands its prince over to the rope.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class Lina : public sky::Component {
public:
    // A segment's layer-11 collider sits two levels below the segment's object.
    void onTriggerEnter(sky::Collider& other) override;
};
