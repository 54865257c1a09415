// A shop card: what the shop counters read.
// stand-in: the shop card, with its widgets, price and availability
#pragma once

#include "engine/core/Core.h"

class ItemStore : public sky::Component {
public:
    int id = 0;                  // the item, an index into the save data's shop lists
    int CenaDoWyswietlenia = 0;  // the price shown
    bool DoKupieniaT = false;    // the item can be bought now

    // Refreshes the card's widgets, price and availability for its kind.
    void StartSetup();
};
