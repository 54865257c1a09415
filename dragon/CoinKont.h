// A group of placed coins, the parent object of its coins. It counts down as its coins are taken
// without the magnet; the group's last coin taken that way is a perfect jump and earns a bonus: a
// reward popup of 5 coins at the dragon and the perfect label.
#pragma once

#include "engine/core/Core.h"

class CoinKont : public sky::Component {
public:
    int IleT = 0;  // coins of the group still to be taken; its number of coins when it starts

    int getIle() const { return IleT; }
    // Stores the count; a count of 0 or less is a perfect jump.
    void setIle(int value);
    void Odejmij();
    // The perfect-jump bonus.
    void Perfekt();

    void onStart() override;
};
