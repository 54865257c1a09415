// An element kept over a fixed world point on the screen overlay (the princess's caption); its user
// writes the point.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class Gui_cr : public sky::Component {
public:
    sky::Vec3 TargetVector;  // the world point, written by the user
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Camera> worldCamera, guiCamera;

    void onEnable() override;
    void onLateFrame() override;
};
