// The fleeing carriage that carries a prince; only partly built so far: what the spawn plan and the
// enemy detector use. Its flight, hit points and wreck come with the enemies.
#pragma once

#include "engine/core/Core.h"

class Car : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;        // its transform, cached at creation
    sky::Ref<sky::SceneObject> Wykrywacz;  // its detector object, switched on when it is spawned

    // The detector fired: the flight starts. Only the log line and the detector switch are built;
    // the speed and its regulation come with the enemies.
    void Run();

    void onCreate() override;
    void onSpawned() override;
};
