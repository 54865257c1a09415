// The publisher's panels in the scene: the full-screen input mask that an interstitial holds up until
// the SDK says it closed, and the requests of the panels not built yet, which are logged.
// stand-in: the publisher's panels (the health-package offer, the coin-award dialog, the timed opening
// after a Play button and the boss package after a revive)
#pragma once

#include <string>

#include "engine/core/Core.h"

class SystemManager : public sky::Component {
public:
    static sky::Ref<SystemManager> _Instance;

    sky::Ref<sky::SceneObject> mask;  // the input mask: while shown nothing under it is clicked

    void ShowMask(bool on);
    // Opens the in-run health-package offer (logs the request).
    void ShowHealthPackage();
    // The coin-award dialog with its text (logged).
    void ShowDialog(const std::string& text);
    // The panels' timed opening after a Play button (logged).
    void Delay();
    // The boss package one second after a revive (logged).
    void DelayCall();

    void onCreate() override;
};
