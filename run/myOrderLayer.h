// Draw order by height: the sprites under an object are drawn lower in their layer the higher the
// object stands (ten orders a unit), so that higher objects go behind lower ones.
#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace sky {
class SpriteRenderer;
}

class myOrderLayer : public sky::Component {
public:
    std::vector<sky::Ref<sky::SpriteRenderer>> Obiekty;  // the sprites found when it starts
    std::vector<int> OryginalLayer;                      // their orders then
    sky::Ref<sky::Transform> trans;
    int x = 0;
    bool Ready = false;

    void onStart() override;
    void onFrame() override;

private:
    sky::Routine start();
};
