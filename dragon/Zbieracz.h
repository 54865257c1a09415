// The dragon's prey sensor, a trigger around the dragon's head: it lunges at a sheep ahead and pulls
// the dragon onto a bird. It sits on a kinematic body of its own, so that its contacts are not the
// dragon's (a bite); that body is put back at its place on the dragon before every physics step.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class Zbieracz : public sky::Component {
public:
    sky::Ref<sky::Transform> Target;  // the sheep last lunged at
    sky::Ref<sky::Transform> Ptak;    // the bird the dragon is being pulled to, or none
    bool Przyciganie = false;         // a pull is running
    sky::Vec2 myOldVel;               // the dragon's velocity when a pull started

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onTriggerExit(sky::Collider& other) override;

private:
    sky::Vec3 place_;  // its local position on the dragon, from the template
    // Moves the dragon onto the bird after every physics step while the bird is near.
    sky::Routine Pzyciagaj();
};
