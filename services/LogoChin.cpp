/*
 * Picks the title logo by the stored language, between a template instance and the object's own
 * renderer. WczytajLogo makes the choice and KasujStart clears the last instance. Enabling the
 * component or a FontCheck signal makes the choice again, and disabling it ends the subscription.
 */
#include "services/LogoChin.h"

#include "engine/core/Register.h"
#include "engine/render/Renderer.h"
#include "services/DataCR.h"
#include "services/ObiektyManager.h"

void LogoChin::WczytajLogo() {
    const DataCR* data = DataCR::instance.get();
    if (!data) return;
    const int k = data->JakiJezyk;
    if (k != 5 && k != 6) {
        showOwnLogo(true);
        KasujStart();
        return;
    }
    // The previous instance goes first, so repeated calls, as after several FontCheck signals, do
    // not pile up logos.
    KasujStart();
    sky::Engine& engine = sky::Engine::current();
    const sky::Template* logo = engine.loadTemplate(k == 5 ? "Prefab/LogoT_P" : "Prefab/LogoS_P");
    if (!logo) return;  // logged by the load; the own logo stays rather than none at all
    ZespaLogo = engine.instantiate(*logo, transform().position(), transform().rotation(), &object());
    showOwnLogo(false);
}

void LogoChin::KasujStart() {
    if (ZespaLogo) sky::Engine::current().destroy(ZespaLogo.get());
    // Emptied so that a second call finds nothing to destroy.
    ZespaLogo.reset();
}

void LogoChin::Setup() {
    WczytajLogo();
}

void LogoChin::showOwnLogo(bool on) {
    if (sky::Renderer* own = getComponent<sky::Renderer>()) own->setEnabled(on);
}

void LogoChin::onEnable() {
    if (ObiektyManager::instance) WczytajLogo();
    ObiektyManager::FontCheck.add(this, &LogoChin::Setup);
}

void LogoChin::onDisable() {
    ObiektyManager::FontCheck.remove(this, &LogoChin::Setup);
}

SKY_COMPONENT(LogoChin) {
    t.field("ZespaLogo", &LogoChin::ZespaLogo)
        .method("WczytajLogo", &LogoChin::WczytajLogo)
        .method("KasujStart", &LogoChin::KasujStart)
        .method("Setup", &LogoChin::Setup);
}
