// A place on a crest that lets a boulder go from pool "P" once, as the dragon comes within `Reach`
// units of it, so that the boulder rolls down at the dragon while it is near rather than while the
// piece that holds it is loading far ahead.
#pragma once

#include "engine/core/Core.h"

class BoulderDrop : public sky::Component {
public:
    sky::TemplateRef Boulder;  // the boulder to let go
    float Reach = 1100;        // how far ahead of the dragon it is let go

    void onFrame() override;

private:
    bool dropped_ = false;
};
