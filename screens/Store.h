// The shop: the objects that the save data's cloud prompt hides, and the pages and counters of
// affordable items that it counts for the run model (PlayerManager.OdswiezDostepneProdukty).
// stand-in: the shop
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

class DataCR;
class Strona;

class Store : public sky::Component {
public:
    static sky::Ref<Store> instance;  // none while no shop exists

    sky::Ref<sky::SceneObject> Tablice;
    sky::Ref<sky::SceneObject> Podstrony;
    std::vector<sky::Ref<Strona>> StonySkr;            // the shop pages in order
    std::vector<sky::Ref<sky::UILabel>> DostepneWKat;  // per page: how many of its items are affordable

    // Sets up every card of every page in turn, counts per page the cards for sale whose price is
    // within the coins of `data`, shows each count (hidden at 0), then re-selects the card of every
    // shown page.
    void countAffordableItems(const DataCR& data);

    // Registers the shop and answers the run model's count (PlayerManager::countShopItems).
    void onCreate() override;
};
