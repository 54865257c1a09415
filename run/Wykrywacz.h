// The enemy detector: sits on a child of a foot soldier, a carriage or a bird and wakes its owner
// once, shortly before the dragon arrives: about 1.2 seconds of the dragon's speed ahead of the
// owner, give or take up to 20 units. It moves itself there after every frame; no physics.
#pragma once

#include "engine/core/Core.h"

class Car;
class Ptak;
class Wrog;

class Wykrywacz : public sky::Component {
public:
    sky::Ref<Wrog> WrogSkr;          // the owner, when it is a soldier
    sky::Ref<Car> CarSkr;            // the owner, when it is a carriage
    sky::Ref<Ptak> PtakSkr;          // the owner, when it is a bird
    int AkcjaState = 0;              // the soldier state the detector starts (the ids of Wrog::State)
    sky::Ref<sky::Transform> Matka;  // the owner's transform, taken when enabled
    sky::Ref<sky::Transform> trans;  // the detector's own transform
    bool Poczekaj = false;           // fired: ends the watch; cleared when enabled and 25 s after firing
    float OffsetD = 0;               // this detector's lead, drawn when enabled

    void onCreate() override;
    void onEnable() override;

    sky::Routine Wykrywaj();
    sky::Routine Akcja();
};
