// The publisher's panels in the scene: the health-package request, which is logged.
// stand-in: the publisher's panels, with the health-package offer (the pause, the panel, its button)
#pragma once

#include "engine/core/Core.h"

class SystemManager : public sky::Component {
public:
    static sky::Ref<SystemManager> _Instance;

    // Opens the in-run health-package offer (logs the request).
    void ShowHealthPackage();

    void onCreate() override;
};
