// Keeps a screen-overlay object over the screen point of a world object (the menus point it at the
// tower's window).
#pragma once

#include "engine/core/Core.h"

namespace sky {
class Camera;
}

class KamPoz : public sky::Component {
public:
    sky::Ref<sky::Camera> worldCamera, guiCamera;  // the run controller's two cameras
    sky::Ref<sky::Transform> Target;               // the world object followed
    sky::Ref<sky::Transform> trans;

    void onStart() override;
    void onLateFrame() override;
};
