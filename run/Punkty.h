// A trigger that vanishes into a snow puff when the dragon touches it (layers 10 and 12).
#pragma once

#include "engine/core/Core.h"

class Punkty : public sky::Component {
public:
    void onTriggerEnter(sky::Collider& other) override;
};
