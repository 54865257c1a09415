// The run model; only partly built so far: what the save data calls.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

class PlayerManager : public sky::Component {
public:
    static sky::Ref<PlayerManager> instance;

    sky::Ref<sky::UILabel> TotalCoinLabel;  // the coin balance shown in the menus

    // Re-reads the loadout from the save data after every save and load.
    void OdsierzRzeczy();

    void onCreate() override;
};
