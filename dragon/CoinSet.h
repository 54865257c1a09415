// A coin or a speed token placed in a terrain piece. The dragon's coin collector (layer 26) takes it:
// the coin hides and sends a flying pickup to the dragon, which pays one coin or, for a token, gives
// a burst of speed. A coin of a group counts the group down while the magnet is off. It animates
// only while a camera sees it.
#pragma once

#include "engine/anim/SpriteAnimator.h"
#include "engine/core/Core.h"

class CoinKont;

class CoinSet : public sky::Component {
public:
    static constexpr int kCollectorLayer = 26;

    sky::Ref<sky::SpriteAnimator> Anim;  // the coin's animation, optional
    sky::Ref<CoinKont> CoinKontSkr;      // its group; without one set, the parent's group if any
    int Rodzaj = 0;                      // 0 coin, 1 speed token

    void onCreate() override;
    void onTriggerEnter(sky::Collider& other) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
};

// An empty component some coin looks carry: it does nothing.
class Moneta : public sky::Component {};
