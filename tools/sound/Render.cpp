#include <algorithm>
#include <cmath>

#include "tools/sound/Kinds.h"

namespace soundsynth {

std::vector<double> render(const Recipe& r, uint64_t seed) {
    contenttool::Random random(seed ^ contenttool::hashName(r.path));
    std::vector<double> out(static_cast<size_t>(lengthOf(r) * kRate), 0.0);
    synthesiserFor(r.kind)(out, r, random);
    // Even loudness: bring every clip to one RMS level, rounding off the peaks of noisy ones (a
    // rational tanh) instead of letting a pure tone come out far louder than an explosion.
    double sum = 0;
    for (double v : out) sum += v * v;
    if (out.empty() || sum <= 0) return out;
    const double rms = std::sqrt(sum / static_cast<double>(out.size()));
    const double gain = (r.kind == Kind::Music ? 0.15 : 0.2) / rms;
    double peak = 0;
    for (double& v : out) {
        double x = std::clamp(v * gain, -3.0, 3.0);
        v = x * (27 + x * x) / (27 + 9 * x * x);
        peak = std::max(peak, std::abs(v));
    }
    if (peak > 0.95)
        for (double& v : out) v *= 0.95 / peak;
    return out;
}

}  // namespace soundsynth
