// An element kept on the screen overlay over the last bonus position (Master::PozSuperJump, read when
// it is shown) or, with NieNaSmoku false, 50 units above the dragon.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class WyswietlGui : public sky::Component {
public:
    sky::Vec3 Target;
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Camera> worldCamera, guiCamera;
    bool NieNaSmoku = false;  // true: over Target; false: over the dragon

    void onStart() override;
    void onEnable() override;
    void onLateFrame() override;
};
