/*
 * Each function shrinks its argument to a small range, sums a fixed-length series there and undoes
 * the shrinking; power and glide build on logn and expo.
 */
#include "tools/sound/Arithmetic.h"

#include <cmath>

namespace soundsynth {

double sine(double cycles) {
    double u = cycles - std::floor(cycles) - 0.5;  // [-0.5, 0.5)
    double x = 2 * kPi * u;
    double x2 = x * x;
    // Taylor series to x^17: better than 1e-7 on [-π, π].
    double s = 1;
    for (int k = 17; k >= 3; k -= 2) s = 1 - s * x2 / (k * (k - 1));
    return -x * s;  // sin(2π(u + 0.5)) = -sin(2πu)
}

double expo(double x) {
    if (x < -60) return 0;
    if (x > 60) x = 60;
    double y = x / 1024;
    double e = 1 + y * (1 + y / 2 * (1 + y / 3 * (1 + y / 4 * (1 + y / 5 * (1 + y / 6)))));
    // Ten squarings raise e^(x/1024) to the 1024th power, giving e^x.
    for (int i = 0; i < 10; ++i) e *= e;
    return e;
}

double logn(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m·2^e, m in [0.5, 1): exact
    // ln m = 2·atanh(z), with z in [-1/3, 0), so terms shrink at least ninefold. For x = 8, m =
    // 0.5 and e = 4, giving -ln 2 + 4·ln 2.
    double z = (m - 1) / (m + 1), z2 = z * z, term = z, sum = 0;
    for (int k = 1; k < 40; k += 2) {
        sum += term / k;
        term *= z2;
    }
    return 2 * sum + e * 0.69314718055994530942;
}

double power(double a, double b) {
    return expo(b * logn(a));
}

double glide(double a, double b, double u) {
    // Needs b/a > 0; from 200 to 800, u = 0.5 gives 400.
    return a * power(b / a, u);
}

}  // namespace soundsynth
