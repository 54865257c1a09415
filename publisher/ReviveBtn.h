// A revive button of the revive offer ("Prefab/ReviveBtn" pays 500 coins, "Prefab/ReviveBtnForAds"
// a rewarded advert). The run controller creates it, fills its time-left ring `prel` and removes it;
// a click here pays and tells the controller that the revive was accepted (Master.OdrodzilSie).
// Only one revive is taken per countdown: once it is accepted, further clicks do nothing. The advert
// button's revive comes with the SDK's reward message, and only while the offer is still shown.
// stand-in: the heart's beat
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

namespace sky {
class UISprite;
}

class ReviveBtn : public sky::Component {
public:
    static constexpr int kPrice = 500;  // coins the coin button takes

    sky::Ref<sky::Transform> Serce;  // the heart
    sky::Ref<sky::UISprite> prel;    // the time-left ring; only the run controller writes it
    sky::TweenHandle Twen;           // the heart's tween
    bool NativeAds = false;          // true on the advert button

    // The button was pressed: the coin button pays and revives when the player has the coins; the
    // advert button asks the publisher for the revive advert.
    void OnClick();

    void onDisable() override;

private:
    void revive();
};
