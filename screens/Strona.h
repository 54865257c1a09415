// A shop page: what the shop counters use.
// stand-in: the shop page's page turns, with their sound and the card strip's move
#pragma once

#include <vector>

#include "engine/core/Core.h"

class ItemStore;

class Strona : public sky::Component {
public:
    std::vector<sky::Ref<ItemStore>> ItemsSkr;  // the page's cards in order
    int idStrTemp = 0;                          // the card shown

    int getIdStr() const { return idStrTemp; }
    // Shows card `value`.
    void setIdStr(int value);
};
