/*
 * Copies a text table row into a label and has the label laid out again. The start, enable and
 * FontCheck paths all go through UstawFonty. onEnable and onDisable add and remove the handler as
 * a pair, so a disabled component does not react to rebuilds.
 */
#include "services/FontSetup.h"

#include "engine/core/Register.h"
#include "services/ObiektyManager.h"

void FontSetup::UstawFonty() {
    sky::UILabel* label = Label.get();
    if (!label) return;
    if (!DynamicText) {
        if (ObiektyManager::instance) {
            label->setText(ObiektyManager::text(id));
            sky::log(label->text, ">>>>>>>>>>>>>>>", id);
        }
    }
    // Reached for dynamic text and without a table too, since the font can change while the text
    // stays.
    label->markChanged();
}

void FontSetup::Setup() {
    UstawFonty();
}

void FontSetup::onCreate() {
    if (!Label) Label = getComponent<sky::UILabel>();
    if (!Label) sky::logWarning("FontSetup: ", object().path(), " has no label to show row ", id, " on");
}

void FontSetup::onEnable() {
    if (ObiektyManager::instance) UstawFonty();
    ObiektyManager::FontCheck.add(this, &FontSetup::Setup);
}

void FontSetup::onStart() {
    UstawFonty();
}

void FontSetup::onDisable() {
    ObiektyManager::FontCheck.remove(this, &FontSetup::Setup);
}

SKY_COMPONENT(FontSetup) {
    t.field("Label", &FontSetup::Label)
        .field("id", &FontSetup::id)
        .field("DynamicText", &FontSetup::DynamicText)
        .method("UstawFonty", &FontSetup::UstawFonty)
        .method("Setup", &FontSetup::Setup);
}
