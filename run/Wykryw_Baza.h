// The base marker of a castle: switched on only when the castle is placed for a boss zone, it starts
// the boss fight when the dragon passes it (first the tower shot, then the boss start) and then
// switches itself off. It looks after every frame while a dragon exists; no physics.
#pragma once

#include "engine/core/Core.h"

class Teren;

class Wykryw_Baza : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;  // own transform, taken when it starts
    sky::Ref<Teren> TerenSkr;        // the castle's chunk

    void onEnable() override;
    void onStart() override;

    sky::Routine Wykrywaj();
    void Wykryto();
};
