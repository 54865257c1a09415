#pragma once

#include "engine/core/Core.h"

// The title logo: for a stored language of Traditional (5) or Simplified (6) Chinese it shows that
// logo's template in place of its own renderer; for any other language its own renderer. It follows
// the stored language when it is enabled and after every rebuild of the text table.
class LogoChin : public sky::Component {
public:
    sky::Ref<sky::SceneObject> ZespaLogo;  // the logo made in its place, or none

    // Chooses the logo from the stored language; without save data the logo stays as it is.
    void WczytajLogo();
    // Removes the logo made in its place.
    void KasujStart();
    // The FontCheck handler.
    void Setup();

    void onEnable() override;
    void onDisable() override;

private:
    void showOwnLogo(bool on);
};
