// The princess who rides the dragon. The component stays disabled while she rides; the dragon's
// death enables it after throwing her off.
// stand-in: the fallen princess lying on the ground, her slope, her voice lines and her help caption
#pragma once

#include "engine/core/Core.h"

class Princes : public sky::Component {
public:
    bool PodZiemia = false;  // she was under the ground when she fell; set by the death
};
