// The fleeing carriage that carries a prince: what the spawn plan and the enemy detector use.
// stand-in: the carriage's flight with its speed regulation, its hit points and its wreck
#pragma once

#include "engine/core/Core.h"

class Car : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;        // its transform, cached at creation
    sky::Ref<sky::SceneObject> Wykrywacz;  // its detector object, switched on when it is spawned

    // The detector fired: the flight starts (the log line and the detector switch).
    void Run();

    void onCreate() override;
    void onSpawned() override;
};
