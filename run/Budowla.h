// `Budowla`: a structure of physics parts held still until `Rozwalona` lets them fall. `Demage`: the
// damage look of a carriage, whose parts disappear in an order drawn anew for each life.
#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace sky {
class Rigidbody;
}

class Budowla : public sky::Component {
public:
    std::vector<sky::Ref<sky::Rigidbody>> Czesci;  // kinematic until it falls

    void Rozwalona();
};

class Demage : public sky::Component {
public:
    std::vector<sky::Ref<sky::SceneObject>> Czesci;  // the parts that disappear
    std::vector<int> Kolejnosc;                      // the order they disappear in

    // Shows every part and draws a new order.
    void Resetuj();
    // Hides the parts that `value`, the fraction of hit points left, calls for; never shows one again.
    void Uszkodzony(float value);
};
