// The reward popup that Master::Score spawns from pool "GUI": it shows "+" and the amount over the
// world point it belongs to, and when its animation ends it releases a screen coin that pays the
// amount on arrival. A popup removed before its animation ends pays nothing.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"

class Bonus__ : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    sky::Ref<sky::Animation> Anim;  // the popup's animation; its end calls Koniec
    sky::Ref<sky::Camera> worldCamera, guiCamera;
    sky::Vec3 Target;                   // the world point the popup belongs to
    sky::TemplateRef CoinMotio;         // the screen coin
    sky::Ref<sky::Transform> Konterer;  // where the screen coin starts
    sky::Ref<sky::UILabel> Text;        // "+" and the amount
    int PRzekazKase = 0;                // the amount to hand over

    // The end of the popup's animation: a frame later the popup goes and its screen coin comes.
    void Koniec();

    void onCreate() override;
    void onEnable() override;
    void onSpawned() override;

private:
    sky::Routine releaseCoin();
};
