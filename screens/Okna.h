// The pop-up window manager; only partly built so far: what the save data's cloud prompt calls.
#pragma once

#include "engine/core/Core.h"

class Okna : public sky::Component {
public:
    sky::Ref<sky::SceneObject> OknoTemp;  // the open window, or none

    void SkasujOkno();
    void OtworzCloudOkno();
    void OtworzCloudOknoPodczGry();
};
