// The start-terrain marker: it holds the princess figure that stands at the start terrain while the
// menus are shown; the screens hide her when a run begins.
#pragma once

#include "engine/core/Core.h"

class TerStart : public sky::Component {
public:
    static sky::Ref<TerStart> instance;

    sky::Ref<sky::SceneObject> Ksiezniczka;  // the princess figure

    void onCreate() override;
};
