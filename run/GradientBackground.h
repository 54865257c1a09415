// The sky gradient: the sky-change event that the shadow tint listens to, the first-plane colours it
// fades to, and the sky-set choice for a level, a call that does nothing.
// stand-in: the sky gradient, with the sky sets and their cycle
#pragma once

#include <vector>

#include "engine/core/Core.h"

class GradientBackground : public sky::Component {
public:
    static sky::Ref<GradientBackground> instance;
    // Raised on every sky change with the sky set and the fade time in seconds.
    static sky::Event<int, float> ZmieniamTlo;

    std::vector<sky::Color> Plan1_Fill;  // first-plane fill colour of each sky set

    // Chooses the start sky and the cycle for a level.
    void ZestawKolorow(int KtoryLewel, int KtorySwiat);

    void onCreate() override;
};
