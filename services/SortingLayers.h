#pragma once

#include <string_view>

// The game's sorting layers by name, drawn in increasing number: "Default" is 0 and "PlanN" is N
// ("Plan2" draws over "Plan1"). Objects name their layer; renderers hold the number.
namespace sortinglayers {

// The layer's number; a name the game does not know is logged and gives 0.
int id(std::string_view name);

}  // namespace sortinglayers
