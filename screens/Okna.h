// The pop-up window manager: what the save data's cloud prompt calls, doing nothing.
// stand-in: the pop-up windows
#pragma once

#include "engine/core/Core.h"

class Okna : public sky::Component {
public:
    sky::Ref<sky::SceneObject> OknoTemp;  // the open window, or none

    void SkasujOkno();
    void OtworzCloudOkno();
    void OtworzCloudOknoPodczGry();
};
