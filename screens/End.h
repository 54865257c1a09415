// The results screen: the count-up that the save data's cloud prompt hides.
// stand-in: the results screen
#pragma once

#include "engine/core/Core.h"

class End : public sky::Component {
public:
    static sky::Ref<End> instance;  // none while no results screen exists

    sky::Ref<sky::SceneObject> NaliczanieObj;

    void onStart() override;
};
