// A developer tool for path terrain: each press of the finger adds a point under the pointer and
// rebuilds the terrain and its collider. Kept out of the game's content.
#pragma once

#include "engine/core/Core.h"

namespace sky {
class PathTerrain;
}

class ProceduralInsert : public sky::Component {
public:
    sky::Ref<sky::PathTerrain> terrain;

    void onFrame() override;
};
