// A shop page; only partly built so far: what the shop counters use.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class ItemStore;

class Strona : public sky::Component {
public:
    std::vector<sky::Ref<ItemStore>> ItemsSkr;  // the page's cards in order
    int idStrTemp = 0;                          // the card shown

    int getIdStr() const { return idStrTemp; }
    // Shows card `value`; the page-turn sound and the card strip's move come with the shop.
    void setIdStr(int value);
};
