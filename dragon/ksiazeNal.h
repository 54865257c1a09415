// The prince of the results screen: he plays his closing animation when he appears.
#pragma once

#include "engine/core/Core.h"

namespace sky {
class Animator;
}

class ksiazeNal : public sky::Component {
public:
    sky::Ref<sky::Animator> Anim;

    void onStart() override;
};
