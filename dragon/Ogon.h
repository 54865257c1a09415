// A tail that retraces the exact path of its head: the head's path is kept as points one spacing
// apart, and each piece sits between two of them by how far the head has gone since the last point.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class Ogon : public sky::Component {
public:
    sky::Ref<sky::Transform> head;                   // the transform followed
    std::vector<sky::Ref<sky::Transform>> segments;  // the pieces in order
    std::vector<sky::Vec3> breadcrumbs;              // the head's path, one point per piece plus one
    sky::Vec3 Vel, Vel2;                             // smoothing velocities: piece 0, the others
    float segmentSpacing = 10;                       // distance between recorded points

    void onStart() override;
    void onLateFrame() override;
};
