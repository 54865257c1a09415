// The timer on a dragon form brought in by a power-up: after `JakDlugo` seconds the form's body
// shrinks away and the normal dragon takes its place, at its speed.
#pragma once

#include "engine/core/Core.h"

class OdliczSmok : public sky::Component {
public:
    float JakDlugo = 9;       // seconds until the form turns back
    float SpeedPodminay = 1;  // seconds the shrinking of the body takes

    // Starts another countdown of `ile` seconds.
    void Odliczaj(float ile);

    void onStart() override;

private:
    sky::Routine countdown(double ile);
};
