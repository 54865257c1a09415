// A face-part selector: animation events show one mouth or one pair of eyes of the figure.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class Twarz : public sky::Component {
public:
    std::vector<sky::Ref<sky::SceneObject>> UstaZestaw;  // the mouths
    std::vector<sky::Ref<sky::SceneObject>> OczyZestaw;  // the eyes

    // Shows mouth `Usta` only.
    void MinaUsta(int Usta);
    // Shows eyes `Oczy` only.
    void MinaOczy(int Oczy);
};
