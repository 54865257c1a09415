// The sky gradient; only partly built so far: the sky-change event that the shadow tint listens to,
// the first-plane colours it fades to, and the sky-set choice for a level as a call that does nothing
// yet. The gradient, the sky sets and their cycle come with the sky.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class GradientBackground : public sky::Component {
public:
    static sky::Ref<GradientBackground> instance;
    // Raised on every sky change with the sky set and the fade time in seconds.
    static sky::Event<int, float> ZmieniamTlo;

    std::vector<sky::Color> Plan1_Fill;  // first-plane fill colour of each sky set

    // Chooses the start sky and the cycle for a level; not built yet.
    void ZestawKolorow(int KtoryLewel, int KtorySwiat);

    void onCreate() override;
};
