/*
 * Counts, page by page, the shop cards the player can buy now and puts each count on its page's
 * label. The run model reaches the count through a hook set in onCreate.
 */
#include "screens/Store.h"

#include <string>

#include "screens/ItemStore.h"
#include "screens/Strona.h"
#include "services/DataCR.h"
#include "services/PlayerManager.h"

sky::Ref<Store> Store::instance;

void Store::onCreate() {
    instance = this;
    PlayerManager::countShopItems = [](const DataCR& data) {
        // The shop is looked up at each call, so a count asked for while none exists does nothing.
        if (Store* shop = instance.get()) shop->countAffordableItems(data);
    };
}

void Store::countAffordableItems(const DataCR& data) {
    for (std::size_t i = 0; i < StonySkr.size(); ++i) {
        Strona* page = StonySkr[i].get();
        if (!page) continue;
        int count = 0;
        for (const sky::Ref<ItemStore>& ref : page->ItemsSkr) {
            ItemStore* item = ref.get();
            if (!item) continue;
            item->StartSetup();
            // A price equal to the coins counts: with 100 coins, cards for sale at 50, 100 and 150
            // give 2.
            if (data.getTotalCoin() >= item->CenaDoWyswietlenia && item->DoKupieniaT) ++count;
        }
        sky::UILabel* counter = i < DostepneWKat.size() ? DostepneWKat[i].get() : nullptr;
        if (!counter) continue;
        // Brings back a label that an earlier count of 0 hid.
        counter->object().setActive(true);
        counter->setText(std::to_string(count));
        if (count == 0) counter->object().setActive(false);
    }
    for (const sky::Ref<Strona>& ref : StonySkr) {
        Strona* page = ref.get();
        if (page && page->object().activeSelf()) page->setIdStr(page->idStrTemp);
    }
}
