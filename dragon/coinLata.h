// The flying pickup a placed coin or speed token releases when the dragon takes it (pool "P",
// "Prefab/CoinLata"): it homes onto the dragon, or onto what the camera follows while there is no
// dragon, and on arrival pays its coins into the run or, for a token, gives the dragon a burst of
// speed.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class coinLata : public sky::Component {
public:
    sky::Ref<sky::Transform> trans;
    float skala0 = 0;       // blend factor of the horizontal chase, grows 4 per second
    float skala2 = 0.1f;    // smoothing time of both axes, shrinks 1 per second down to 0.004
    float Odl = 10000;      // planar distance to the target after the last move
    float a = 0, vel = 0;   // smoothed height and its smoothing velocity
    float x = 0, vel2 = 0;  // smoothed horizontal position and its smoothing velocity
    float temX = 0;         // blended horizontal target
    float TimeN = 0;        // catch-up counter, grows 100 per second
    int KasaDoPRzekaz = 0;  // coins paid on arrival
    int Rodzaj = 0;         // 0 coin, 1 speed token
    std::vector<sky::Ref<sky::SceneObject>> Sprajty;  // 0 the coin look, 1 the token look

    void onSpawned() override;
    void onLateFrame() override;

private:
    // Shows the look of the kind.
    void Ktory();
    // Pays by kind on arrival.
    void KtoryRodzaj();
};
