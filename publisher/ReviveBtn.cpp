#include "publisher/ReviveBtn.h"

#include "engine/core/Register.h"
#include "engine/ui/UIWidget.h"
#include "publisher/NativeCallSDK.h"
#include "publisher/SystemManager.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"

void ReviveBtn::OnClick() {
    Master* master = Master::instance.get();
    // Two quick clicks must not pay twice for the one revive.
    if (!master || master->OdrodzilSie) return;
    if (NativeAds) {
        // The revive is granted only when the SDK says the advert was watched, and only while this
        // button (the offer) is still there.
        if (NativeCallSDK* bridge = NativeCallSDK::Instance()) {
            bridge->ResurgenceAds([this] { revive(); }, this);
        } else {
            sky::log("ReviveBtn: no publisher bridge; no revive advert is asked for");
        }
        return;
    }
    DataCR* data = DataCR::instance.get();
    if (!data || data->getTotalCoin() < kPrice) return;
    data->setTotalCoin(data->getTotalCoin() - kPrice);
    revive();
}

void ReviveBtn::revive() {
    Master* master = Master::instance.get();
    if (!master || master->OdrodzilSie) return;
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio2FromString("Cash", 1, 1);
    master->OdrodzilSie = true;
    if (DataCR* data = DataCR::instance.get()) data->SaveZmienne();
    if (SystemManager* panels = SystemManager::_Instance.get()) panels->DelayCall();
}

void ReviveBtn::onDisable() {
    Twen.kill();
}

SKY_COMPONENT(ReviveBtn) {
    t.field("Serce", &ReviveBtn::Serce)
        .field("prel", &ReviveBtn::prel)
        .field("NativeAds", &ReviveBtn::NativeAds)
        .method("OnClick", &ReviveBtn::OnClick);
}
