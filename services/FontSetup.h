#pragma once

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

// Binds a label to one row of the text table: the label shows row `id` when it starts, when it is
// enabled and after every rebuild of the table (FontCheck). A label whose text other code writes
// (DynamicText) keeps that text and only lays its glyphs out again with the current font.
class FontSetup : public sky::Component {
public:
    sky::Ref<sky::UILabel> Label;  // none: the label on this object
    int id = 0;                    // the row shown, 0 to 199; any other row shows empty
    bool DynamicText = false;

    // Shows the row (unless DynamicText) and has the label laid out again.
    void UstawFonty();
    // The FontCheck handler.
    void Setup();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
};
