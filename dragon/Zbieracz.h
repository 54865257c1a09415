// The dragon's prey sensor, a trigger on its own kinematic body around the dragon's head (so that its
// contacts are not the dragon's own): it lunges at a sheep ahead and pulls the dragon onto a bird.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class Zbieracz : public sky::Component {
public:
    sky::Ref<sky::Transform> Target;  // the sheep last lunged at
    sky::Ref<sky::Transform> Ptak;    // the bird the dragon is being pulled to, or none
    bool Przyciganie = false;         // a pull is running
    sky::Vec2 myOldVel;               // the dragon's velocity when a pull started

    void onTriggerEnter(sky::Collider& other) override;
    void onTriggerExit(sky::Collider& other) override;

private:
    // Moves the dragon onto the bird after every physics step while the bird is near.
    sky::Routine Pzyciagaj();
};
