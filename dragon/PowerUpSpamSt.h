// A chance spawner placed in a terrain piece: when the piece starts it may put a package that stays
// where it is, a magnet (kind 0) or a healing package (kind 3), with a chance that grows with the
// upgrade bought for that kind: 10 L in 90 at level L, never at level 0.
#pragma once

#include "engine/core/Core.h"

class PowerUpSpamSt : public sky::Component {
public:
    int Rodzaj = 0;  // 0 magnet, 3 healing; other kinds spawn nothing

    void onStart() override;

private:
    sky::Routine spawnLater();
};
