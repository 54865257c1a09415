// Arithmetic that gives the same last bits on every build: plain IEEE operations only, in place of
// the C library's sine, exponent and logarithm.
#pragma once

namespace soundsynth {

constexpr double kPi = 3.14159265358979323846;

// sin(2π·cycles).
double sine(double cycles);
// e^x.
double expo(double x);
// Natural logarithm of x > 0.
double logn(double x);
// a^b for a > 0.
double power(double a, double b);
// Exponential glide from a to b as u goes from 0 to 1.
double glide(double a, double b, double u);

}  // namespace soundsynth
