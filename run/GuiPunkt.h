// An exclamation marker that follows its owner on the screen overlay; spawned from pool "GUI" when
// the owner is enabled and returned when it is disabled.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class GuiPunkt : public sky::Component {
public:
    sky::Ref<sky::Transform> Target;  // the spawned marker
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Camera> worldCamera, guiCamera;

    void onEnable() override;
    void onLateFrame() override;
    void onDisable() override;
};
