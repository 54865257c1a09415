// A small life bar that follows its owner on the screen overlay (the enemies' health bars). The bar
// is spawned from pool "GUI" when the owner is enabled and returned when it is disabled.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"

class Prel : public sky::Component {
public:
    sky::Ref<sky::Transform> Target;  // the spawned bar
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Camera> worldCamera, guiCamera;
    sky::TemplateRef PrelMini;           // the bar, "Prefab/PrelMin"
    sky::Ref<sky::UISprite> FillSprite;  // the bar's fill

    // Fills the bar: 0 empty, 1 full.
    void SetLife(float Life);

    void onCreate() override;
    void onEnable() override;
    void onLateFrame() override;
    void onDisable() override;
};
