// Lava. The lava ball (Lawa) rolls along the ground under a point that chases the dragon from ahead
// and above it: slower while it is near the dragon, faster again after 9 seconds near it. The lava
// pool (Rzezba) on a piece raises and lowers its top and bottom edges without end, moving the points
// of its path terrain. Burning the dragon is the lava hazard's, on the objects that carry it.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"

namespace sky {
class PathTerrain;
class Trail;
}  // namespace sky

class Lawa : public sky::Component {
public:
    sky::Ref<sky::Transform> target;          // the dragon followed
    sky::Ref<sky::Transform> trans;           // its own transform
    sky::Ref<sky::Transform> KulaLawowa;      // the ball
    sky::Ref<sky::Transform> KoniecRaycasta;  // the ground point under the lava object
    sky::LayerMask LayerTrasa;                // the route the ray looks for
    sky::Ref<sky::Trail> TrailLAwa;           // the ball's trail
    float Odleglosc = 0;                      // distance between the dragon and the ball
    float NaliczanieSlabosci = 0;             // seconds near the dragon since it was last far

    void onStart() override;
    void onPhysicsStep() override;

private:
    sky::Routine start();
};

class Rzezba : public sky::Component {
public:
    sky::Ref<sky::PathTerrain> TerenLawa;  // four path points: 0 and 3 at the bottom, 1 and 2 at the top
    sky::Ref<sky::Transform> Gora, Dol;    // markers of the top and the bottom edge
    // Local heights of the markers at the two ends of the movement; whole numbers.
    float GoraStart = 0, GoraFinish = 0, DolStart = 0, DolFinish = 0;
    float Vel = 0, Vel2 = 0;    // smoothing velocities
    float GoraS = 0, DolS = 0;  // current heights
    float Speed = 0.5f;         // smoothing time in seconds
    float OffsetStart = 0;      // seconds before the first movement
    int Kierunek = 1;           // 1 towards the finish heights, -1 towards the start heights

    void onStart() override;

private:
    sky::Routine move();
    void przebuduj();
};
