// The cargo wagon, beside the horse body (Kon) on the root of a wagon whose hit points (Car_) sit on
// a child. When it dies it scatters two pieces of debris and, by its settings, goes off in a big blast
// that throws its stones, in a nuclear blast that leaves a scorch mark, or in both, the big one first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

class Car_;

class WozZCzyms : public sky::Component {
public:
    sky::Ref<Car_> CarSkr;                          // the hit points
    bool DuzyBoom = false;                          // a big blast with flying stones
    std::vector<std::string> KamienieFizStr;        // the stones' template paths
    std::vector<sky::Ref<sky::Transform>> KamSpam;  // where each stone starts, one per path
    bool Nuke = false;                              // a nuclear blast

    // Listens to the hit points: its death (true) sets the cargo off; a hit it survives does nothing.
    void Killed(bool isitKill);

    void onEnable() override;
    void onDisable() override;

private:
    void bigBlast(sky::Vec3 p, float v);
    void nuclearBlast(sky::Vec3 p);
};
