// The shop: the objects that the save data's cloud prompt hides and the pages and counters that the
// run model refreshes.
// stand-in: the shop
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

class Strona;

class Store : public sky::Component {
public:
    static sky::Ref<Store> instance;  // none while no shop exists

    sky::Ref<sky::SceneObject> Tablice;
    sky::Ref<sky::SceneObject> Podstrony;
    std::vector<sky::Ref<Strona>> StonySkr;            // the shop pages in order
    std::vector<sky::Ref<sky::UILabel>> DostepneWKat;  // per page: how many of its items are affordable

    void onCreate() override;
};
