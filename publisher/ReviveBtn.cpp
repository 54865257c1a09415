#include "publisher/ReviveBtn.h"

#include "engine/core/Register.h"
#include "engine/ui/UIWidget.h"
#include "publisher/NativeCallSDK.h"
#include "run/Master.h"
#include "services/AudioManager.h"
#include "services/DataCR.h"

void ReviveBtn::OnClick() {
    Master* master = Master::instance.get();
    // Two quick clicks must not pay twice for the one revive.
    if (!master || master->OdrodzilSie) return;
    if (NativeAds) {
        NativeCallSDK::Instance().ResurgenceAds();
        return;
    }
    DataCR* data = DataCR::instance.get();
    if (!data || data->getTotalCoin() < kPrice) return;
    data->setTotalCoin(data->getTotalCoin() - kPrice);
    revive();
}

void ReviveBtn::revive() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->Audio2FromString("Cash", 1, 1);
    if (Master* master = Master::instance.get()) master->OdrodzilSie = true;
    if (DataCR* data = DataCR::instance.get()) data->SaveZmienne();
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
