// The publisher's panels in the scene; only partly built so far: the health-package request, which
// is logged. The offer itself (pausing the game, the panel and its close button) comes with the
// publisher services.
#pragma once

#include "engine/core/Core.h"

class SystemManager : public sky::Component {
public:
    static sky::Ref<SystemManager> _Instance;

    // Opens the in-run health-package offer; for now it only logs the request.
    void ShowHealthPackage();

    void onCreate() override;
};
