/*
 * Turns clicks into page changes on the screen manager, pause changes on the run controller and
 * notices to the publisher bridge. Each handler looks its singletons up at the moment of the click
 * and skips the work of one that is absent, so nothing is cached between scenes. The registrations
 * at the end expose the handlers under the name OnClick.
 */
#include "screens/Buttons.h"

#include "engine/core/Register.h"
#include "engine/platform/Storage.h"
#include "publisher/NativeCallSDK.h"
#include "publisher/SystemManager.h"
#include "run/Master.h"
#include "screens/IntManager.h"

namespace {

IntManager* screens() {
    Master* master = Master::instance.get();
    IntManager* s = master ? master->intManagerSkr.get() : nullptr;
    if (!s) sky::log("button: no screen manager in the scene");
    return s;
}

void panelsDelay() {
    if (SystemManager* panels = SystemManager::_Instance.get())
        panels->Delay();
    else
        sky::log("button: no publisher panels");
}

}  // namespace

void btnStart::OnClick() {
    if (IntManager* s = screens()) s->setPodstrona(IntManager::kRunPage);
    panelsDelay();
    if (NativeCallSDK* bridge = NativeCallSDK::Instance()) {
        bridge->ShowGame();
        bridge->propCount = 0;
    }
}

void btn_StartZMenu::OnClick() {
    // This sets a flag and leaves the tower first; the run page follows once the leaving routine
    // has finished.
    if (IntManager* s = screens()) s->WlaczGreZMenu();
    NativeCallSDK* bridge = NativeCallSDK::Instance();
    if (bridge) bridge->ShowGame();
    panelsDelay();
    if (bridge) bridge->propCount = 0;
}

void Btn_Id::OnClick() {
    NativeCallSDK* bridge = NativeCallSDK::Instance();
    sky::log("this.Id>>>>>>>>>>>", Id);
    sky::log("NativeCallSDK.Instance.ShowLotteryCount>>>>>>>>>>>", bridge ? bridge->ShowLotteryCount : 0);
    IntManager* s = screens();
    if (Id == 1) {
        if (s) s->setPodstrona(IntManager::kShopPage);
        // Takes back one of the counts that End::onStart adds for each results screen.
        if (bridge) --bridge->ShowLotteryCount;
        // Returning here keeps the general page change below from running with Id 1 as well.
        return;
    }
    if (s) s->setPodstrona(Id);
    if (Id == IntManager::kLeaveTowerPage && bridge) {
        bridge->index = 0;
        bridge->lastInterval = static_cast<float>(sky::Time::realtimeSinceStartup());
        bridge->ShowMain();
    }
}

void BtnPauza::OnClick() {
    Master* master = Master::instance.get();
    if (!master) return;
    master->setPauza(true);
    if (sky::Prefs::getInt("StartAdsTime") == 1)
        if (NativeCallSDK* bridge = NativeCallSDK::Instance()) bridge->PushGame();
}

void BtnContinue::OnClick() {
    if (Master* master = Master::instance.get()) master->setPauza(false);
}

void Btn_MenuZgry::OnClick() {
    Master* master = Master::instance.get();
    if (!master) return;
    // The pause is lifted before the run is left, the same order the back key uses in
    // IntManager::ExitEscape.
    master->setPauza(false);
    master->WyjscieZGry();
}

SKY_COMPONENT(btnStart) {
    t.method("OnClick", &btnStart::OnClick);
}
SKY_COMPONENT(btn_StartZMenu) {
    t.method("OnClick", &btn_StartZMenu::OnClick);
}
SKY_COMPONENT(Btn_Id) {
    t.field("Id", &Btn_Id::Id).method("OnClick", &Btn_Id::OnClick);
}
SKY_COMPONENT(BtnPauza) {
    t.method("OnClick", &BtnPauza::OnClick);
}
SKY_COMPONENT(BtnContinue) {
    t.method("OnClick", &BtnContinue::OnClick);
}
SKY_COMPONENT(Btn_MenuZgry) {
    t.method("OnClick", &Btn_MenuZgry::OnClick);
}
